#pragma once

#include "platform/Component.h"

namespace Kestrow::Application {

// Holder on the root object; the banners themselves live in each scene.
class NotificationManager : public platform::Component {};

}  // namespace Kestrow::Application
