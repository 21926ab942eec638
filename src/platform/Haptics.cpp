/*
 * Counts each haptic request, then passes it to the installed player if there is one; the count
 * and the player are function-local statics, created on first use.
 */
#include "platform/Haptics.h"

namespace platform {

std::function<void(Haptics::Style)>& Haptics::player() {
    static std::function<void(Style)> p;
    return p;
}

int& Haptics::count() {
    static int c = 0;
    return c;
}

void Haptics::play(Style style) {
    ++count();
    if (player()) player()(style);
}

void Haptics::vibrate() { play(Style::Medium); }

void Haptics::setPlayer(std::function<void(Style)> p) { player() = std::move(p); }

int Haptics::requestCount() { return count(); }

}  // namespace platform
