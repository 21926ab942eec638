#pragma once

namespace platform {

// Gives Haptics a player that rumbles the first SDL haptic device (light, medium and heavy
// differ in strength and length). Without a device Haptics keeps counting requests only.
// Returns whether a device was found.
bool installSdlHaptics();
// Closes the device and gives Haptics back its no-op player.
void shutdownSdlHaptics();

}  // namespace platform
