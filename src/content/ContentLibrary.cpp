#include "content/ContentLibrary.h"

#include "content/audio/AudioLibrary.h"
#include "platform/assets/Resources.h"

namespace content {

void registerContent(platform::Resources& resources) { registerAudio(resources); }

}  // namespace content
