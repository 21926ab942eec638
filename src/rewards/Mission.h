#pragma once

#include <string>
#include <string_view>

namespace Kestrow::Application {

// One mission of the run's endless chain (play N games, collect N gems, ...). Generated the first
// time its number is reached and kept in the preference store under "missions.{index}.*".
// The current one is held by DailyTaskBiz, which feeds it the run's events.
class Mission {
public:
    // Stored as ints; values only ever appended.
    enum class Behaviour : int { NONE = 0, GAMES = 1, PROGRESSIVE = 2, ONCE = 3 };
    enum class State : int { NONE = 0, NORMAL = 1, COMPLETE = 2 };
    enum class Type : int { NONE = 0, GAMES = 1, CURRENCY = 2, SCORE = 3, JUMP = 4, BOOST = 5 };

    struct Values {
        int start = 0;     // progress banked before the current game
        int complete = 0;  // target
        int current = 0;   // progress in the current game (not stored)
        int games = 0;     // games named in the goal; 0 for cumulative goals
        int plays = 0;
        int attempts = 0;
        int currency = 0;  // gem reward
    };

    static constexpr const char* kKeyIndex = "missions.index";
    // Missions below this number get the easy early goals.
    static constexpr int kEarlyMissions = 7;

    // Loads mission `index` (from 1), generating and storing it the first time.
    explicit Mission(int index);
    virtual ~Mission() = default;

    Behaviour behaviour = Behaviour::NONE;
    Values values;
    State state = State::NONE;
    Type type = Type::NONE;
    int index = 0;
    int games = 0;     // unused: values.games is the one read
    int currency = 0;  // unused: values.currency is the one read
    bool reset = false;

    virtual void OnNormal() {}
    virtual void OnComplete();
    // A run starts: banks the last game's progress; counts the game for GAMES missions.
    virtual void OnGame();
    // A run ends: stores the progress so far.
    virtual void OnFinish();
    virtual void OnCurrency(int value);
    virtual void OnScore(int value);
    virtual void OnJump(int value);
    virtual void OnBoost(int value);
    virtual int GetIndex() const { return index; }
    // The goal in the player's language, e.g. "JUMP 15 TIMES".
    virtual std::string GetDescription() const;
    virtual void ChangeState(State s);
    virtual void Fix();
    virtual void Reset();
    virtual void Load();
    virtual void Save();
    // Generates the mission when its number was never reached; true when it did.
    virtual bool Create();
    virtual void Update(int value);

    // "missions.{index}" or "missions.{index}.{field}".
    static std::string Key(int index, std::string_view field = {});

private:
    void generate();
    bool storedValid() const;
};

}  // namespace Kestrow::Application
