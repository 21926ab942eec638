#include "content/ContentLibrary.h"

#include "platform/assets/Resources.h"

namespace content {

void registerContent(platform::Resources& resources) { (void)resources; }

}  // namespace content
