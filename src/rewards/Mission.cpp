/*
 * Makes, stores and tracks one mission of the run. The constructor loads the mission or generates
 * a new one; the run's events then reach Update, which adds progress and completes the mission at
 * its target. Progress is split into a banked part and the current game's part, and the two are
 * added when compared with the target or saved. OnGame must come at the start of a run, because it
 * banks what the last one made.
 */
#include "rewards/Mission.h"

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/misc/KsFormat.h"
#include "framework/Math.h"
#include "framework/Storage.h"
#include "platform/Log.h"
#include "rewards/DailyTaskBiz.h"

namespace Kestrow::Application {

std::string Mission::Key(int i, std::string_view field) {
    std::string key = "missions." + std::to_string(i);
    if (!field.empty()) {
        key += '.';
        key += field;
    }
    return key;
}

Mission::Mission(int i) : index(i) {
    Load();
}

void Mission::Load() {
    // Create only fills the fields in memory, so a new mission has to be saved here.
    if (Create()) {
        Save();
        return;
    }
    reset = false;
    behaviour = static_cast<Behaviour>(Storage::GetInt(Key(index, "behaviour")));
    state = static_cast<State>(Storage::GetInt(Key(index, "state")));
    type = static_cast<Type>(Storage::GetInt(Key(index, "type")));
    values.complete = Storage::GetInt(Key(index, "values.complete"));
    values.start = Storage::GetInt(Key(index, "values.start"));
    // Save stored the current game's progress as part of values.start, so counting begins at zero
    // again.
    values.current = 0;
    values.games = Storage::GetInt(Key(index, "values.games"));
    values.plays = Storage::GetInt(Key(index, "values.plays"));
    values.attempts = Storage::GetInt(Key(index, "values.attempts"));
    values.currency = Storage::GetInt(Key(index, "values.currency"));
    if (!storedValid()) {
        // A mission that can never progress would hold up the whole chain.
        LOG_WARN("mission %d: stored type %d, state %d, target %d are unusable; making a new one", index,
                 static_cast<int>(type), static_cast<int>(state), values.complete);
        // Cleared first, because generate does not set the banked progress, plays or attempts, and
        // bad stored numbers would otherwise carry over.
        values = Values{};
        generate();
        Save();
    }
}

bool Mission::storedValid() const {
    // The range tests rely on the numeric order of the enumerators: a type appended after BOOST
    // would be rejected here until this bound is moved.
    bool typeOk = type >= Type::GAMES && type <= Type::BOOST;
    bool stateOk = state == State::NORMAL || state == State::COMPLETE;
    bool behaviourOk = behaviour >= Behaviour::NONE && behaviour <= Behaviour::ONCE;
    return typeOk && stateOk && behaviourOk && values.complete > 0 && values.start >= 0 &&
           values.currency >= 0;
}

bool Mission::Create() {
    // The bare key without a field is the mark that this number was made; Save sets it to 1.
    if (Storage::GetInt(Key(index)) != 0) return false;
    generate();
    return true;
}

void Mission::generate() {
    Math::Random(1, 5);  // the first draw is thrown away
    int before2 = Storage::GetInt(Key(index - 2, "type"));
    int before1 = Storage::GetInt(Key(index - 1, "type"));
    // Redrawn until it differs from the types of the two missions before, so the same kind does
    // not come twice within three. At most two of the five types are barred, so the loop has a way
    // out: after types 2 and 4 it can settle on 1, 3 or 5.
    int t = Math::Random(1, 5);
    while (t == before2 || t == before1) t = Math::Random(1, 5);
    // A reward of 20, 30, 40 or 50 gems. It is drawn before the goal, and moving it would change
    // which mission a given run of random numbers produces.
    values.currency = Math::Random(2, 5) * 10;

    bool early = index < kEarlyMissions;
    auto progressive = [this](int complete) {
        behaviour = Behaviour::PROGRESSIVE;
        values.complete = complete;
        values.games = 0;
    };
    // "In g games": g and the per-game target are drawn in this order.
    auto inGames = [this](int perGameMin, int perGameMax, int unit) {
        int g = Math::Random(1, 5);
        behaviour = Behaviour::GAMES;
        values.games = g;
        // The target covers all the named games together. With a unit of 1000, 3 games and a
        // per-game draw of 4, it is 12000.
        values.complete = unit * g * Math::Random(perGameMin, perGameMax);
    };
    switch (static_cast<Type>(t)) {
        case Type::GAMES:
            // An early mission has a fixed target of 2 and uses no random number for it.
            progressive(early ? 2 : Math::Random(2, 6));
            break;
        case Type::CURRENCY:
            if (early)
                progressive(10 * Math::Random(1, 2));
            else if (Math::Probably(50))
                progressive(10 * Math::Random(1, 10));
            else
                inGames(1, 2, 5);
            break;
        case Type::SCORE:
            if (early)
                progressive(1000 * Math::Random(1, 2));
            else if (Math::Probably(50))
                progressive(1000 * Math::Random(2, 40));
            else
                inGames(2, 4, 1000);
            break;
        case Type::JUMP:
            if (early)
                progressive(Math::Random(10, 20));
            else if (Math::Probably(50))
                progressive(Math::Random(20, 200));
            else
                inGames(20, 50, 1);
            break;
        case Type::BOOST:
            if (early)
                progressive(Math::Random(5, 20));
            else if (Math::Probably(50))
                progressive(Math::Random(10, 100));
            else
                inGames(5, 10, 1);
            break;
        default:
            break;
    }
    // Set by every path, so that a replaced bad record also becomes playable; storing the result
    // is left to the caller.
    state = State::NORMAL;
    type = static_cast<Type>(t);
}

void Mission::Save() {
    Storage::SetInt(Key(index), 1);
    Storage::SetInt(Key(index, "behaviour"), static_cast<int>(behaviour));
    Storage::SetInt(Key(index, "state"), static_cast<int>(state));
    Storage::SetInt(Key(index, "type"), static_cast<int>(type));
    Storage::SetInt(Key(index, "values.complete"), values.complete);
    // The game in progress is not stored on its own: what it made so far counts as banked.
    Storage::SetInt(Key(index, "values.start"), values.start + values.current);
    Storage::SetInt(Key(index, "values.games"), values.games);
    Storage::SetInt(Key(index, "values.plays"), values.plays);
    Storage::SetInt(Key(index, "values.attempts"), values.attempts);
    Storage::SetInt(Key(index, "values.currency"), values.currency);
    Storage::Save();
}

void Mission::OnComplete() {
    if (Controller::instance) Controller::instance->OnMissionComplete();
    // The state is already COMPLETE at this point, so the save inside Fix stores the mission as
    // done.
    Fix();
}

void Mission::OnGame() {
    // With 5 banked and 3 made in the last game, 8 are banked and the new game starts from 0.
    values.start += values.current;
    values.current = 0;
    if (type == Type::GAMES) Update(1);
}

// A completed mission needs no save here, as Fix stored it. Save writes the sum without changing
// the fields, so banking the same progress later in OnGame does not count it twice.
void Mission::OnFinish() {
    // Without this, progress short of the target would be lost when the app is closed.
    if (state == State::NORMAL) Save();
}

// This and the next three handlers drop events of other kinds, so the caller can pass on
// everything that happens in a run.
void Mission::OnCurrency(int value) {
    if (type == Type::CURRENCY) Update(value);
}

void Mission::OnScore(int value) {
    if (type == Type::SCORE) Update(value);
}

void Mission::OnJump(int value) {
    if (type == Type::JUMP) Update(value);
}

void Mission::OnBoost(int value) {
    if (type == Type::BOOST) Update(value);
}

void Mission::Update(int value) {
    // Stops a finished mission from gathering more progress or completing twice.
    if (state != State::NORMAL) return;
    values.current += value;
    // With a target of 20, 15 banked and 3 in this game, an event worth 2 completes the mission.
    // Overshoot is kept, not cut to the target.
    if (values.start + values.current >= values.complete) {
        // Runs OnComplete, and with it the save, before the daily tasks are told.
        ChangeState(State::COMPLETE);
        Controller* root = Controller::instance;
        if (root && root->taskBiz) root->taskBiz->NoticeMissionComplete();
    }
}

void Mission::ChangeState(State s) {
    if (s == state) return;
    state = s;
    // Set without a flush; on completion the save in Fix flushes it.
    Storage::SetInt(Key(index, "state"), static_cast<int>(state));
    if (s == State::COMPLETE)
        OnComplete();
    else if (s == State::NORMAL)
        OnNormal();
}

void Mission::Fix() {
    // Banked and cleared together, so the sum Save writes stays the same.
    values.start += values.current;
    values.current = 0;
    Save();
}

// Starts the same mission over: progress and plays are cleared, while the goal, reward and state
// stay as they are.
void Mission::Reset() {
    reset = false;
    values.start = 0;
    values.current = 0;
    values.plays = 0;
    Save();
}

std::string Mission::GetDescription() const {
    // Stays empty when the type or behaviour has no wording, such as JUMP with ONCE, and the
    // description is then an empty string.
    std::string_view text;
    bool inGames = behaviour == Behaviour::GAMES;
    bool progressive = behaviour == Behaviour::PROGRESSIVE;
    switch (type) {
        case Type::GAMES:
            text = I18NManager::Key("PLAY {0} GAMES");
            break;
        case Type::CURRENCY:
            if (progressive) text = I18NManager::Key("COLLECT {0} GEMS");
            if (inGames) text = I18NManager::Key("COLLECT {0} GEMS IN {1} GAME{2}");
            break;
        case Type::SCORE:
            if (progressive) text = I18NManager::Key("GET {0} POINTS");
            if (inGames) text = I18NManager::Key("GET {0} POINTS IN {1} GAME{2}");
            break;
        case Type::JUMP:
            if (progressive) text = I18NManager::Key("JUMP {0} TIMES");
            if (inGames) text = I18NManager::Key("JUMP {0} TIMES IN {1} GAME{2}");
            break;
        case Type::BOOST:
            if (progressive) text = I18NManager::Key("TAKE BOOST {0} TIMES");
            if (inGames) text = I18NManager::Key("TAKE BOOST {0} TIMES IN {1} GAME{2}");
            break;
        default:
            break;
    }
    if (text.empty()) return {};
    // The target decides the wording; with "in N games" the game count too.
    const I18NManager& i18n = I18NManager::Instance();
    const std::string format =
        inGames ? i18n.GetPlural(text, values.complete, values.games) : i18n.GetPlural(text, values.complete);
    // The third value is the English plural ending of the game count: 3 games give "IN 3 GAMES", 1
    // gives "IN 1 GAME".
    return Misc::KsFormat(format, {std::to_string(values.complete), std::to_string(values.games),
                           values.games == 1 ? std::string() : std::string("S")});
}

}  // namespace Kestrow::Application
