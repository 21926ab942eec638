/*
 * Connects Haptics to an SDL device that can rumble. installSdlHaptics() keeps the first device
 * whose rumble initialises and gives Haptics a player that looks up strength and length by style;
 * shutdownSdlHaptics() undoes both. They share g_device, whose being set also marks the player as
 * installed.
 */
#include "platform/audio/SdlHaptics.h"

#include <SDL.h>

#include "platform/Haptics.h"
#include "platform/Log.h"

namespace platform {

namespace {

SDL_Haptic* g_device = nullptr;

struct Rumble {
    float strength;
    Uint32 milliseconds;
};

Rumble rumbleFor(Haptics::Style style) {
    switch (style) {
        case Haptics::Style::Light:
            return {0.35f, 20};
        case Haptics::Style::Medium:
            return {0.6f, 35};
        case Haptics::Style::Heavy:
            return {1.0f, 60};
        // Falls through to zero milliseconds, which the player takes as nothing to play.
        case Haptics::Style::None:
            break;
    }
    return {0.0f, 0};
}

}  // namespace

bool installSdlHaptics() {
    if (g_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        LOG_INFO("haptics: unavailable (%s)", SDL_GetError());
        return false;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            g_device = h;
            break;
        }
        SDL_HapticClose(h);
    }
    // No device kept: the subsystem started above is given back.
    if (!g_device) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        return false;
    }
    LOG_INFO("haptics: rumble on '%s'", SDL_HapticName(SDL_HapticIndex(g_device)));
    Haptics::setPlayer([](Haptics::Style style) {
        const Rumble r = rumbleFor(style);
        if (g_device && r.milliseconds > 0) SDL_HapticRumblePlay(g_device, r.strength, r.milliseconds);
    });
    return true;
}

void shutdownSdlHaptics() {
    if (!g_device) return;
    // The player goes before the device, so no request can reach a closed handle.
    Haptics::setPlayer({});
    SDL_HapticClose(g_device);
    g_device = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

}  // namespace platform
