/*
 * Keeps a store item's state, missions and videos in the preference store and decides what a tap
 * on its card leads to. OnTap changes nothing: it returns the needed step, and the caller reports
 * back through OnVideoWatched or OnUnlocked, which unlock and save.
 */
#include "rewards/Item.h"

#include "framework/Storage.h"
#include "platform/Log.h"

namespace Kestrow::Application {

std::string Item::Key(const char* field) const {
    return "store.element." + std::to_string(static_cast<int>(type)) + "." + std::to_string(index) + "." +
           field;
}

void Item::ChangeState(State newState, bool recursive) {
    state = newState;
    Save(recursive);
}

void Item::Save(bool recursive) {
    Storage::SetInt(Key("state"), static_cast<int>(state));
    Storage::SetInt(Key("missions"), missions);
    Storage::SetInt(Key("video"), video);
    if (!recursive) Storage::Save();
}

void Item::Reset() {
    const int stored = Storage::GetInt(Key("state"), 0);
    // Zero means that nothing was stored, so the scene's data stands.
    if (stored <= 0) return;
    const int storedMissions = Storage::GetInt(Key("missions"), 0);
    const int storedVideo = Storage::GetInt(Key("video"), 0);
    const bool known = stored == static_cast<int>(State::NORMAL) ||
                       stored == static_cast<int>(State::SELECTED) ||
                       stored == static_cast<int>(State::LOCKED);
    // All three values are checked before one is assigned, so a bad record cannot leave a mix of
    // stored and scene data.
    if (!known || storedMissions < 0 || storedVideo < 0) {
        LOG_WARN("store item %s: stored state %d, missions %d, videos %d are unusable; keeping the scene's",
                 Key("state").c_str(), stored, storedMissions, storedVideo);
        return;
    }
    state = static_cast<State>(stored);
    missions = storedMissions;
    video = storedVideo;
}

Item::Tap Item::OnTap(int rankWins, int completedMissions, int currency) const {
    switch (state) {
        case State::NORMAL:
            if (category == Category::RANK && rankWins <= 0) return Tap::NeedRankWin;
            return Tap::Select;
        case State::LOCKED:
            if (category == Category::SOCIAL)
                return action == Action::FACEBOOK ? Tap::OpenSocial : Tap::Ignore;
            // Videos are asked for first, then missions, then the price. With no videos left,
            // missions done and a price of 50, a player with 40 gets TooPoor and one with 50 gets
            // Pay.
            if (video > 0) return Tap::WatchVideo;
            if (completedMissions < missions) return Tap::Ignore;
            return currency >= price ? Tap::Pay : Tap::TooPoor;
        default:
            return Tap::Ignore;
    }
}

void Item::OnVideoWatched() {
    if (video > 0) video -= 1;
    // The LOCKED test keeps an item already in use from dropping back to NORMAL.
    if (video == 0 && state == State::LOCKED) state = State::NORMAL;
    Save(false);
}

void Item::OnUnlocked() {
    if (state == State::LOCKED) state = State::NORMAL;
    Save(false);
}

}  // namespace Kestrow::Application
