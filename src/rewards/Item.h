#pragma once

#include <string>

namespace Kestrow::Application {

// One collectable look of the run (a ball or a plate) shown by a store card, and the condition
// that unlocks it. The scene sets the data; the state, missions and videos left are kept in the
// preference store under "store.element.<type>.<index>.*".
class Item {
public:
    // Stored values: never renumber.
    enum class State : int { NONE = 0, NORMAL = 1, SELECTED = 2, LOCKED = 3 };
    enum class Action : int {
        NONE = 0,
        RANDOM = 1,
        FACEBOOK = 2,
        INSTAGRAM = 3,
        TWITTER = 4,
        YOUTUBE = 5,
        RANK = 7
    };
    enum class Category : int {
        NONE = 0,
        SOCIAL = 1,
        CURRENCY = 2,
        FLAG = 3,
        VIDEO = 4,
        MISSION = 5,
        RANK = 7
    };
    enum class Type : int { NONE = 0, BALL = 1, PLATE = 2 };

    // What a tap on the card asks for, given the player's standing.
    enum class Tap {
        Ignore,       // selected already, or its missions are not done yet
        Select,       // owned: put it in use
        NeedRankWin,  // a rank item for a player without a rank win
        OpenSocial,   // visit the game's page
        WatchVideo,   // one more of its videos
        Pay,          // pay its price
        TooPoor,      // the price is more than the player has
    };

    State state = State::NONE;
    Action action = Action::NONE;
    Category category = Category::NONE;
    Type type = Type::NONE;
    int index = 0;     // item number within its type, also its picture number
    int price = 0;     // run currency
    int missions = 0;  // completed missions required
    int video = 0;     // rewarded videos still to watch
    std::string model, descModel, descPic;
    int eff = 0;

    // "store.element.<type>.<index>.<field>"
    std::string Key(const char* field) const;

    // Sets the state and saves; the store is flushed unless `recursive` (a caller saving
    // several items flushes once at the end).
    void ChangeState(State newState, bool recursive);
    void Save(bool recursive);
    // Takes the stored state, missions and videos when a state was stored; a stored value out of
    // range is logged and the scene's data kept.
    void Reset();

    Tap OnTap(int rankWins, int completedMissions, int currency) const;
    // A watched video counts one down; the last one makes the item the player's.
    void OnVideoWatched();
    // Paid for, or its page visited: the item is the player's.
    void OnUnlocked();
};

}  // namespace Kestrow::Application
