/*
 * Runs the screen that follows a run: it brings in the score, headline, progress bar, diamonds and
 * buttons, counts the figures up, and clears itself away before the next state starts. build makes
 * the nodes once; CustomShow creates and places them at each showing and looks at the previous
 * state to decide what is animated and counted. ShowSummary snapshots the run's figures, and
 * Update counts up to that snapshot. CloseRun and OnRank share leaving_, which blocks a second
 * exit until CustomShow clears it. CustomHide starts the exit tweens; 0.3 seconds later OnHide
 * destroys the parts.
 */
#include "run/screens/Finish.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ads/AdsManager.h"
#include "ads/UMConstants.h"
#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsData.h"
#include "application/ui/UiAnimations.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiProgressBar.h"
#include "application/ui/UiVideoIcon.h"
#include "framework/Node_Color.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Scale.h"
#include "framework/audio/Music.h"
#include "framework/entities/Text.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "run/Character.h"
#include "run/Environment.h"
#include "run/RunScreens.h"
#include "run/SlopeController.h"
#include "run/screens/DisplayScore.h"
#include "run/screens/Game.h"
#include "run/screens/RunScreenKit.h"

namespace Kestrow::Application::Screens {

using namespace Ui;
using Kit = RunScreenKit;
using State = Controller::State;

namespace {

// Resting places; each control enters from 200 below (the present from 300 above).
constexpr float kRestartY = -330, kVideoY = -535, kRowY = -710;  // from the centre
// CustomShow slides the panel from the hidden height up to 30, and CustomHide sends it back down
// to -1100.
constexpr float kMissionsY = 30, kMissionsHiddenY = -1100;       // from the centre
// CustomShow moves the score by -200, so it settles at -330, and the best score by +100, so it
// settles at -450. After a revive both are put there directly.
constexpr float kScoreY = -130, kBestY = -550;                   // from the top, before entering
// kRankY is where the button starts: Enter lifts it by 200, so it rests at -155. kRestartY,
// kVideoY and kRowY are resting heights, and callers subtract the 200 themselves.
constexpr float kRankX = -110, kRankY = -355;                    // from the top right
// 180 above the top edge; the 300 drop in CustomShow leaves the button at -120.
constexpr float kPresentX = 120, kPresentY = 180;                // from the top left
// The summary, from the top: the headline between the two corner buttons, then the diamonds and
// the level's bar under the best score (the bar below the promotion view at the left edge); each
// part drops in by kPartDrop.
constexpr float kHeadlineY = -130, kRewardsY = -545, kProgressY = -645, kPartDrop = 60;
constexpr Ui::Place kHeadline{{0.5f, 1.0f}, {0, kHeadlineY}, {640, 150}};
constexpr float kBarWidth = 560, kLevelWidth = 150;
constexpr double kCountDelay = 0.7, kCountTime = 0.9;  // the bar fills and the diamonds count up
// The hint over the restart button bounces by these, up and back, each step faster.
constexpr float kHintBounce[] = {60, 45, 30};
constexpr double kHintTimes[] = {0.25, 0.2, 0.15};

State prev() {
    return Kit::Root() ? Kit::Root()->p : State::NONE;
}

// Keeps the button counters in CustomShow from advancing when the player comes back here from
// another screen, such as the store.
bool afterRun(State p) {
    return p == State::LOSE || p == State::GAME || p == State::REVIVE || p == State::GAMEWIN;
}

// Sinks a button by 100 while fading it, in two sequences that run side by side with the same
// delay. The button stays created until OnHide destroys it. One that isn't on screen is skipped,
// so CustomHide can call this for both video and rate.
void fadeOutDown(UiButton* b, double delay) {
    if (!b || !b->states.create) return;
    b->DisableInteractions();
    b->StopTweens(false);
    b->Sequence(
        {Tweener_Delay::Delay(b, delay), Kit::InElastic(Tweener_Move::MoveBy(b, 0.2, 0.0f, -100.0f))});
    b->Sequence({Tweener_Delay::Delay(b, delay), Kit::InElastic(Tweener_Color::Fade(b, 0.2, 0.0f))});
}

}  // namespace

// Endless is tested first, since a win means nothing there; without a counter the answer is
// RESTART.
const char* Finish::RestartKey() {
    if (Kit::Endless()) return I18NManager::Key("BACK").data();
    KsData* c = Kit::Counter();
    return c && c->isGameWin ? I18NManager::Key("NEXT").data() : I18NManager::Key("RESTART").data();
}

// y is the starting height, 200 below the resting place: the restart button is passed -530 and
// settles at -330. Stopping old tweens first matters because the move is relative, and a leftover
// tween would shift the end point. Interactions are switched on again because fadeOutDown turned
// them off.
void Finish::Enter(UiButton* b, float x, float y, double delay) {
    if (!b) return;
    b->StopTweens(false);
    b->Create(true);
    Node_Position::SetPosition(b, x, y);
    Node_Color::SetFade(b, 0.0f);
    b->EnableInteractions();
    b->Sequence(
        {Tweener_Delay::Delay(b, delay), Kit::OutElastic(Tweener_Move::MoveBy(b, 0.6, 0.0f, 200.0f))});
    b->Sequence({Tweener_Delay::Delay(b, delay), Kit::OutElastic(Tweener_Color::Fade(b, 0.6, 1.0f))});
}

// The second argument is a quarter of the screen height less 50, so a height of 1920 gives 430.
void Finish::ShowPromoView() {
    if (AdsManager* ads = Kit::Ads())
        ads->ShowDLVideo(0, static_cast<int>(Kit::ScreenHeight(controller) / 4 - 50));
}

bool Finish::CustomShow() {
    // Arms the exits again; left true from the last exit, it would make CloseRun and OnRank return
    // at once.
    leaving_ = false;
    State p = prev();
    if (background) {
        background->Create(true);
        background->StopTweens(false);
        background->Sequence({Tweener_Color::Fade(background, 0.25, 0.8f)});
    }
    if (afterRun(p)) {
        ++counterShareButtonElapsed;
        ++counterVideoButtonElapsed;
        ++counterApplicationElapsed;
    }
    Create(true);
    if (counterApplicationElapsed >= counterApplication) counterApplicationElapsed = 0;
    if (Node* m = missions) {
        m->StopTweens(false);
        m->Create(true);
        Node_Position::SetPosition(m, 0.0f, kMissionsHiddenY);
        m->Sequence({Tweener_Delay::Delay(m, 0.5),
                     Kit::OutElastic(Tweener_Move::Move(m, 0.6, 0.0f, kMissionsY, 0.0f))});
    }
    ShowSummary();
    KsData* c = Kit::Counter();
    if (Kestrow::Entities::Text* t = texts.score) {
        t->StopTweens(false);
        t->Create(true);
        Node_Color::SetFade(t, 1.0f);
        t->SetText(std::to_string(c ? c->values.score.current : 0));
        if (p == State::REVIVE) {
            Node_Position::SetPosition(t, 0.0f, kScoreY - 200);
        } else {
            Node_Position::SetPosition(t, 0.0f, kScoreY);
            t->Sequence({Kit::OutElastic(Tweener_Move::MoveBy(t, 0.6, 0.0f, -200.0f))});
        }
    }
    if (Misc::DisplayScore* s = score) {
        s->Destroy(true);
        s->Create(true);
        if (p == State::REVIVE) {
            Node_Position::SetPosition(s, 0.0f, kBestY + 100);
            Node_Color::SetFade(s, 1.0f);
        } else {
            Node_Position::SetPosition(s, 0.0f, kBestY);
            Node_Color::SetFade(s, 0.0f);
            s->Sequence(
                {Tweener_Delay::Delay(s, 0.5), Kit::OutElastic(Tweener_Move::MoveBy(s, 0.6, 0.0f, 100.0f))});
            s->Sequence({Tweener_Delay::Delay(s, 0.5), Kit::OutElastic(Tweener_Color::Fade(s, 0.6, 1.0f))});
        }
    }
    if (UiButton* b = buttons.present) {
        b->StopTweens(false);
        b->Create(true);
        b->EnableInteractions();
        Node_Color::SetFade(b, 1.0f);
        Node_Position::SetPosition(b, kPresentX, kPresentY);
        b->Sequence(
            {Tweener_Delay::Delay(b, 1.0), Kit::OutElastic(Tweener_Move::MoveBy(b, 0.8, 0.0f, -300.0f))});
    }
    if (UiButton* b = buttons.rank) {
        Enter(b, kRankX, kRankY, 0.0);
        // Waits out the 0.6 second entrance, then beats three times, each dip shallower (0.8,
        // 0.85, 0.9), and rests for a second. Scaling leaves the position alone, so it can run
        // beside the move that Enter started.
        b->Sequence(
            {Tweener_Delay::Delay(b, 0.6), Tweener_Scale::Scale(b, 0.1, 0.8f, 0.8f, 1.0f),
             Tweener_Scale::Scale(b, 0.1, 1.0f, 1.0f, 1.0f), Tweener_Scale::Scale(b, 0.1, 0.85f, 0.85f, 1.0f),
             Tweener_Scale::Scale(b, 0.1, 1.0f, 1.0f, 1.0f), Tweener_Scale::Scale(b, 0.1, 0.9f, 0.9f, 1.0f),
             Tweener_Scale::Scale(b, 0.1, 1.0f, 1.0f, 1.0f), Tweener_Delay::Delay(b, 1.0),
             Tweener_Misc::Loops(b)});
    }
    Enter(buttons.restart, 0.0f, kRestartY - 200, 0.0);
    if (UiButton* b = buttons.restart) {
        b->SetLabel(I18NManager::Instance().GetValue(RestartKey()));
        // BACK leads home, NEXT and RESTART into a run.
        if (b->icon) Node_Misc::ChangeSprite(b->icon, Kit::Endless() ? "UI/home" : "UI/play");
    }
    // rate shares the spot of the video button and appears only after a watched video, in OnVideo.
    if (buttons.rate) buttons.rate->Destroy(true);
    if (UiButton* b = buttons.video) {
        // Offers the gift once per counterVideoButton finished runs. With a limit of 3 and the
        // counter at 0, two runs leave the button destroyed, and the third shows it and starts the
        // count again.
        if (counterVideoButtonElapsed >= counterVideoButton) {
            counterVideoButtonElapsed = 0;
            Enter(b, 0.0f, kVideoY - 200, 0.1);
        } else {
            b->Destroy(true);
        }
    }
    Enter(buttons.facebook, 0.0f, kRowY - 200, 0.2);
    Enter(buttons.adSmall, -170.0f, kRowY - 200, 0.2);
    Enter(buttons.more, 170.0f, kRowY - 200, 0.4);
    if (c && !Kit::Endless() && c->isGameWin) {
        int lv = c->values.level;
        // The level was raised before this screen opened, so these values mean that level 2, 9, 14
        // or 19 was just won.
        if (lv == 3 || lv == 10 || lv == 15 || lv == 20) {
            Sequence({Tweener_Delay::Delay(this, 1.0), Tweener_Misc::Finish(this, [] {
                          if (AdsManager* ads = Kit::Ads()) ads->ShowAppRate();
                      })});
        }
    }
    if (Node* n = nodeShopMusic) {
        n->StopTweens(false);
        Node_Position::SetPosition(n, -8.0f, 130.0f);
        // The six moves add up to zero (+60 -60 +45 -45 +30 -30), so each pass of the loop starts
        // from 130 again. One pass takes 1.4 seconds with the delay.
        n->Sequence({Tweener_Delay::Delay(n, 0.3),
                     Tweener_Move::MoveBy(n, kHintTimes[0], 0.0f, kHintBounce[0]),
                     Tweener_Move::MoveBy(n, kHintTimes[1], 0.0f, -kHintBounce[0]),
                     Tweener_Move::MoveBy(n, kHintTimes[1], 0.0f, kHintBounce[1]),
                     Tweener_Move::MoveBy(n, kHintTimes[2], 0.0f, -kHintBounce[1]),
                     Tweener_Move::MoveBy(n, kHintTimes[2], 0.0f, kHintBounce[2]),
                     Tweener_Move::MoveBy(n, kHintTimes[2], 0.0f, -kHintBounce[2]), Tweener_Misc::Loops(n)});
    }
    ShowPromoView();
    OnShow();
    return true;
}

void Finish::OnShow() {
    State p = prev();
    // Unlike afterRun, this leaves out GAMEWIN, so a win doesn't start the fade.
    if (p == State::LOSE || p == State::GAME || p == State::REVIVE)
        Audio::Music::Fade(Kit::MusicOf(controller), 1.0, 0.0, 1.0, nullptr, false);
    SlopeScreen::OnShow();
}

// Copies the figures out of the counter, so the count-up works toward fixed targets. Without a
// counter the default Summary is returned.
Finish::Summary Finish::Summarize() {
    Summary s;
    KsData* c = Kit::Counter();
    if (!c) return s;
    s.endless = c->gameType == KsData::GameType::ENDLESS;
    // Endless doesn't count as a win, whatever the flag holds, which also keeps the level from
    // being lowered below.
    s.win = !s.endless && c->isGameWin;
    // A win has already raised the level.
    s.level = std::max(1, s.win ? c->values.level - 1 : c->values.level);
    s.percent = s.win ? 100 : Game::ProgressPercent(c->values.distance, 0.0f, c->values.levelDistance);
    s.metres = Game::DistanceMetres(c->values.distance);
    s.diamonds = c->values.gems * KsData::kDiamondsPerGem;
    return s;
}

// Here y is the resting height, unlike in Enter: the diamonds start at -485 and drop 60 to -545.
// The fade ends after 0.3 seconds, halfway through the move, so the part is solid while it
// settles.
void Finish::EnterPart(Node* n, float y, double delay) {
    if (!n) return;
    n->StopTweens(false);
    n->Create(true);
    Node_Position::SetPosition(n, 0.0f, y + kPartDrop);
    Node_Color::SetFade(n, 0.0f);
    n->Sequence(
        {Tweener_Delay::Delay(n, delay), Kit::OutElastic(Tweener_Move::MoveBy(n, 0.6, 0.0f, -kPartDrop))});
    n->Sequence({Tweener_Delay::Delay(n, delay), Tweener_Color::Fade(n, 0.3, 1.0f)});
}

void Finish::ShowSummary() {
    summary = Summarize();
    const Summary& s = summary;
    if (Node* h = headline) {
        h->StopTweens(false);
        h->Create(true);
        UiFactory::Show(headlineWin, s.win);
        UiFactory::Show(headlineLose, !s.win);
        if (texts.headline)
            texts.headline->SetText(I18NManager::Instance().GetValue(
                s.win ? I18NManager::Key("LEVEL COMPLETE!") : I18NManager::Key("YOU FELL!")));
        Node_Position::SetPosition(h, 0.0f, kHeadlineY);
        // CustomHide left the headline faded out, so its opacity has to be restored before it
        // grows from nothing.
        Node_Color::SetFade(h, 1.0f);
        Node_Scale::SetScale(h, 0.0f);
        h->Sequence({Kit::OutElastic(Tweener_Scale::Scale(h, 0.6, 1.0f))});
        // A win keeps its headline beating, a loss lets it rest.
        if (s.win)
            h->Sequence({Tweener_Delay::Delay(h, 0.8), Kit::InOutSine(Tweener_Scale::Scale(h, 0.4, 1.06f)),
                         Kit::InOutSine(Tweener_Scale::Scale(h, 0.4, 1.0f)), Tweener_Misc::Loops(h)});
    }
    EnterPart(rewards, kRewardsY, 0.4);
    EnterPart(progress, kProgressY, 0.5);
    char buf[24];
    if (texts.levelFrom) {
        // After level 4 is won the counter holds 5 and Summarize gives 4; after a fall on level 4
        // it holds 4 and gives 4. The labels read Lv4 and Lv5 both times.
        std::snprintf(buf, sizeof buf, "Lv%d", s.level);
        texts.levelFrom->SetText(buf);
    }
    if (texts.levelTo) {
        std::snprintf(buf, sizeof buf, "Lv%d", s.level + 1);
        texts.levelTo->SetText(buf);
    }
    // An endless run has no target to fill a bar toward. The percent label stays, because Update
    // writes the metres into it.
    for (Node* n : {static_cast<Node*>(texts.levelFrom), static_cast<Node*>(texts.levelTo),
                    static_cast<Node*>(progressBar)})
        UiFactory::Show(n, !s.endless);
    if (progressBar) progressBar->SetValue(0.0f);
    // The counts start at 0, so -1 makes the first Update write its text even when the figure is
    // 0.
    shownPercent_ = -1;
    shownDiamonds_ = -1;
    // Zero starts the count and a negative value means it is done. Update runs at once, so figures
    // from the last showing don't remain for a frame.
    countClock_ = 0.0;
    Update();
}

void Finish::Update() {
    if (countClock_ < 0.0 || !states.create) return;
    countClock_ += engine().time().deltaTime;
    // Holds at 0 for the first 0.7 seconds and reaches 1 at 1.6; the clamp covers the frame that
    // overshoots.
    double t = std::clamp((countClock_ - kCountDelay) / kCountTime, 0.0, 1.0);
    // Slow at both ends. For a target of 80 percent, t of 0.25 gives 0.146 and shows 11, and t of
    // 1 gives exactly 1, so the truncating casts below end on the full figure.
    double eased = 0.5 * (1.0 - std::cos(3.14159265358979 * t));  // in-out sine
    char buf[24];
    if (summary.endless) {
        // The distance counts up in place of the bar's percentage.
        int metres = static_cast<int>(summary.metres * eased);
        // shownPercent_ holds metres in this mode. Text is written only when the whole number
        // changes, not every frame.
        if (metres != shownPercent_ && texts.percent) {
            shownPercent_ = metres;
            std::snprintf(buf, sizeof buf, "%dm", metres);
            texts.percent->SetText(buf);
        }
    } else {
        int percent = static_cast<int>(summary.percent * eased);
        // The bar follows the truncated percentage too, so it is given whole hundredths and agrees
        // with the label.
        if (percent != shownPercent_) {
            shownPercent_ = percent;
            if (progressBar) progressBar->SetValue(static_cast<float>(percent) / 100.0f);
            if (texts.percent) {
                std::snprintf(buf, sizeof buf, "%d%%", percent);
                texts.percent->SetText(buf);
            }
        }
    }
    int diamonds = static_cast<int>(summary.diamonds * eased);
    if (diamonds != shownDiamonds_ && texts.rewards) {
        shownDiamonds_ = diamonds;
        std::snprintf(buf, sizeof buf, "+%d", diamonds);
        texts.rewards->SetText(buf);
    }
    // Tested after the final figures are written; stopping earlier would leave the count just
    // short of them.
    if (t >= 1.0) countClock_ = -1.0;
}

bool Finish::CustomHide() {
    if (AdsManager* ads = Kit::Ads()) ads->HideDLVideo();
    if (Node* m = missions) {
        m->StopTweens(false);
        m->Sequence({Kit::InElastic(Tweener_Move::Move(m, 0.3, 0.0f, kMissionsHiddenY, 0.0f))});
    }
    // These fade where they are. Stopping their tweens first also ends the headline's loop, which
    // would otherwise go on scaling it.
    for (Node* n : {headline, progress, rewards}) {
        if (!n) continue;
        n->StopTweens(false);
        n->Sequence({Tweener_Color::Fade(n, 0.2, 0.0f)});
    }
    if (Kestrow::Entities::Text* t = texts.score) {
        t->StopTweens(false);
        t->Sequence({Kit::InElastic(Tweener_Move::MoveBy(t, 0.2, 0.0f, 200.0f))});
        t->Sequence({Tweener_Color::Fade(t, 0.2, 0.0f)});
    }
    if (Misc::DisplayScore* s = score) {
        s->StopTweens(false);
        s->Sequence(
            {Tweener_Delay::Delay(s, 0.1), Kit::InElastic(Tweener_Move::MoveBy(s, 0.2, 0.0f, -100.0f))});
        s->Sequence({Tweener_Delay::Delay(s, 0.1), Tweener_Color::Fade(s, 0.2, 0.0f),
                     Tweener_Misc::Finish(s, [s] { s->Destroy(true); })});
    }
    if (UiButton* b = buttons.present) {
        b->DisableInteractions();
        b->StopTweens(false);
        // Back up by 300, from -120 to its start at 180 above the edge.
        b->Sequence({Kit::InElastic(Tweener_Move::MoveBy(b, 0.3, 0.0f, 300.0f))});
    }
    // The delays make the bottom row leave first, then the gift or rate button, then restart.
    fadeOutDown(buttons.restart, 0.2);
    fadeOutDown(buttons.rate, 0.1);
    fadeOutDown(buttons.video, 0.1);
    fadeOutDown(buttons.facebook, 0.0);
    fadeOutDown(buttons.adSmall, 0.0);
    fadeOutDown(buttons.more, 0.0);
    if (UiButton* b = buttons.rank) {
        b->DisableInteractions();
        b->StopTweens(false);
        b->Sequence(
            {Tweener_Delay::Delay(b, 0.1), Kit::InElastic(Tweener_Move::MoveBy(b, 0.2, 0.0f, 100.0f))});
        b->Sequence({Tweener_Delay::Delay(b, 0.1), Tweener_Color::Fade(b, 0.2, 0.0f)});
    }
    Sequence({Tweener_Delay::Delay(this, 0.3), Tweener_Misc::Finish(this, [this] {
                  Destroy(true);
                  OnHide();
              })});
    return true;
}

void Finish::OnHide() {
    // build sets neither missions nor share, so each pointer is tested before use.
    for (Node* n : {missions, headline, progress, rewards, static_cast<Node*>(score),
                    static_cast<Node*>(buttons.restart), static_cast<Node*>(buttons.more),
                    static_cast<Node*>(buttons.facebook), static_cast<Node*>(buttons.rate),
                    static_cast<Node*>(buttons.video), static_cast<Node*>(buttons.share),
                    static_cast<Node*>(buttons.present), static_cast<Node*>(buttons.adSmall),
                    static_cast<Node*>(buttons.rank)}) {
        if (n) n->Destroy(true);
    }
    SlopeScreen::OnHide();
}

void Finish::OnRestart() {
    CloseRun(false);
}

void Finish::OnMore() {
    CloseRun(true);
}

// Leads to the menu or into a new run; an endless run goes to the hub either way. That test has to
// come before leaving_ is set, because OnRank checks the same flag and would return without doing
// anything.
void Finish::CloseRun(bool toMenu) {
    if (Kit::Endless()) {
        OnRank();
        return;
    }
    if (leaving_) return;
    leaving_ = true;
    // Copied to locals so the callbacks below, which may run later, don't need this screen.
    SlopeController* sc = controller;
    Node* fg = foreground;
    // Nested so that the character is destroyed and the state changed only once both the hiding
    // and the cover have called back.
    Hide([sc, fg, toMenu] {
        Kit::Cover(fg, [sc, toMenu] {
            if (sc && sc->character) sc->character->Destroy(true);
            if (KsData* c = Kit::Counter(); c && toMenu) c->OnHome();
            Controller* root = Kit::Root();
            if (!root) return;
            root->state = State::FINISH;
            if (!toMenu && sc && sc->environment) sc->environment->ChangeBgm();
            root->ChangeState(toMenu ? State::MENU : State::GAME);
        });
    });
}

void Finish::OnRank() {
    if (leaving_) return;
    // A false result leaves leaving_ clear, so the player can try again.
    leaving_ = Kit::LeaveForHub(*this, controller, background);
}

void Finish::OnVideo() {
    AdsManager* ads = Kit::Ads();
    if (!ads) return;
    ads->HideDLVideo();
    ads->AfEvent(UMConstants::umVideo, UMConstants::VideoTypeName(UMConstants::promotion));
    ads->ShowRewardedVideo([this](bool watched) {
        UiButton* v = buttons.video;
        // The answer may come after the screen has closed.
        if (!states.create || !v) return;
        // An unfinished video shakes the button and leaves it in place for another try.
        if (!watched) {
            UiAnimations::ShakeRefusal(v);
            return;
        }
        ShowPromoView();
        if (screens) screens->ShowPromotion(50);
        // Read before the button starts to sink, so that rate ends at the height video had. From
        // -535, rate starts at -735 and Enter lifts it back to -535, half a second later, when
        // video has gone.
        float y = Node_Position::GetPositionY(v);
        v->DisableInteractions();
        v->StopTweens(false);
        v->Sequence({Kit::InElastic(Tweener_Move::MoveBy(v, 0.2, 0.0f, -100.0f))});
        v->Sequence({Kit::InElastic(Tweener_Color::Fade(v, 0.2, 0.0f)),
                     Tweener_Misc::Finish(v, [v] { v->Destroy(true); })});
        Enter(buttons.rate, 0.0f, y - 200, 0.5);
    });
}

void Finish::OnRate() {
    if (AdsManager* ads = Kit::Ads()) ads->Rate();
}

void Finish::OnFacebook() {
    if (AdsManager* ads = Kit::Ads()) ads->OpenFacebook();
}

void Finish::OnAd() {
    if (AdsManager* ads = Kit::Ads()) ads->HideDLVideo();
    // Calling an empty std::function throws, so the handler is tested first.
    if (onAd) onAd();
}

void Finish::OnUnlock1() {
    if (AdsManager* ads = Kit::Ads()) ads->HideDLVideo();
    if (screens) screens->ShowRandomUnlock(1, 1);
}

void Finish::OnUnlock2() {
    if (AdsManager* ads = Kit::Ads()) ads->HideDLVideo();
    if (screens) screens->ShowRandomUnlock(2, 1);
}

void Finish::OnStore() {
    // The store opens only from the hide callback; the character is left alone, unlike in
    // CloseRun.
    Hide([] { Kit::ChangeState(static_cast<int>(State::STORE)); });
}

void Finish::OnWheel() {
    if (AdsManager* ads = Kit::Ads()) ads->HideDLVideo();
}

Finish* Finish::build(platform::Object* canvas, SlopeController* controller) {
    Finish* f = Kit::MakeScreen<Finish>(canvas, "Finish");
    f->controller = controller;
    platform::Object* o = &f->object();
    f->texts.score = UiFactory::MakeLabel(o, {.name = "Score",
                                              .text = "0",
                                              .size = TextSize::Title,
                                              .color = UiStyle::white,
                                              .place = {{0.5f, 1.0f}, {0, kScoreY}, {700, 160}}});
    Kit::Fadeable(f->texts.score);
    if (f->texts.score->components.text) f->texts.score->components.text->fontSize = 150;
    f->score = Misc::DisplayScore::build(o, 0, kBestY);
    Kit::Fadeable(f->score);
    f->score->autocreate = false;

    // The headline: a ribbon in the theme's colours after a win, a red one after a fall.
    f->headline = Kit::Fadeable(UiFactory::MakeGroup(o, "Headline", kHeadline));
    f->headline->autocreate = false;
    platform::Object* h = &f->headline->object();
    f->headlineWin = UiFactory::MakePanel(h, {.name = "Win",
                                              .sprite = "UI/title_2",
                                              .blocksTouches = false,
                                              .place = {{0.5f, 0.5f}, {}, kHeadline.size}});
    f->headlineLose =
        UiFactory::MakePanel(h, {.name = "Lose",
                                 .sprite = UiStyle::panel,
                                 .color = UiStyle::bannerBad,
                                 .blocksTouches = false,
                                 .place = {{0.5f, 0.5f}, {0, 0}, {kHeadline.size.x - 40, 120}}});
    f->texts.headline =
        UiFactory::MakeLabel(h, {.name = "Text",
                                 .text = "",
                                 .size = TextSize::Title,
                                 .color = UiStyle::white,
                                 .place = {{0.5f, 0.5f}, {0, 6}, {kHeadline.size.x - 90, 110}}});
    // One line on the ribbon, smaller where the words are long (УРОВЕНЬ ПРОЙДЕН!).
    if (auto* label = f->texts.headline->components.text) label->wrap = false;
    // The level's bar, between the level played and the next.
    f->progress =
        Kit::Fadeable(UiFactory::MakeGroup(o, "Progress", {{0.5f, 1.0f}, {0, kProgressY}, {900, 90}}));
    f->progress->autocreate = false;
    platform::Object* pg = &f->progress->object();
    f->progressBar =
        UiFactory::MakeProgress(pg, {.name = "Bar", .place = {{0.5f, 0.5f}, {}, {kBarWidth, 56}}});
    // Half the bar, half a label and a gap of 10: 280 + 75 + 10 = 365. The outer label edge is at
    // 440, inside the 900 wide group.
    const float levelX = kBarWidth / 2 + kLevelWidth / 2 + 10;
    f->texts.levelFrom = UiFactory::MakeLabel(pg, {.name = "From",
                                                   .text = "Lv1",
                                                   .size = TextSize::Button,
                                                   .color = UiStyle::white,
                                                   .outline = true,
                                                   .place = {{0.5f, 0.5f}, {-levelX, 0}, {kLevelWidth, 70}}});
    f->texts.levelTo = UiFactory::MakeLabel(pg, {.name = "To",
                                                 .text = "Lv2",
                                                 .size = TextSize::Button,
                                                 .color = UiStyle::gold,
                                                 .outline = true,
                                                 .place = {{0.5f, 0.5f}, {levelX, 0}, {kLevelWidth, 70}}});
    // A child of the group and not of the bar, so it stays visible when an endless run hides the
    // bar.
    f->texts.percent = UiFactory::MakeLabel(pg, {.name = "Percent",
                                                 .text = "0%",
                                                 .size = TextSize::Button,
                                                 .color = UiStyle::white,
                                                 .outline = true,
                                                 .place = {{0.5f, 0.5f}, {0, 2}, {kBarWidth - 40, 60}}});
    // What the run's gems brought: diamonds for the hub.
    f->rewards = Kit::Fadeable(UiFactory::MakeGroup(o, "Rewards", {{0.5f, 1.0f}, {0, kRewardsY}, {340, 90}}));
    f->rewards->autocreate = false;
    platform::Object* rg = &f->rewards->object();
    UiFactory::MakePanel(rg, {.name = "Back",
                              .sprite = UiStyle::panel,
                              .color = UiStyle::pillBack,
                              .blocksTouches = false,
                              .place = {{0.5f, 0.5f}, {}, {340, 90}}});
    UiFactory::MakeIcon(
        rg, {.name = "Icon", .sprite = UiStyle::diamond, .place = {{0.0f, 0.5f}, {60, 0}, {80, 80}}});
    // The icon ends at 100 and the text starts at 110. Left alignment keeps the plus sign still
    // while the number grows.
    f->texts.rewards = UiFactory::MakeLabel(rg, {.name = "Amount",
                                                 .text = "+0",
                                                 .size = TextSize::Title,
                                                 .color = UiStyle::white,
                                                 .align = platform::TextAlign::Left,
                                                 .place = {{0.0f, 0.5f}, {215, 2}, {210, 84}}});

    // An empty text makes an icon button: nothing to localize and a slightly smaller icon.
    // autocreate is off because CustomShow decides which buttons appear.
    auto button = [&](const char* name, const char* sprite, std::string_view text, const char* icon,
                      Place place, std::function<void()> click) {
        UiButton* b = UiFactory::MakeButton(o, {.name = name,
                                                .sprite = sprite,
                                                .text = text,
                                                .localize = !text.empty(),
                                                .icon = icon,
                                                .iconSize = text.empty() ? 80.0f : 84.0f,
                                                .place = place,
                                                .onClick = std::move(click)});
        Kit::Fadeable(b);
        b->autocreate = false;
        return b;
    };
    f->buttons.restart = button("Restart", UiStyle::buttonGreen, I18NManager::Key("NEXT"), "UI/play",
                                {{0.5f, 0.5f}, {0, kRestartY}, {600, 190}}, [f] { f->OnRestart(); });
    f->texts.btnRestart = f->buttons.restart->label;
    if (f->texts.btnRestart && f->texts.btnRestart->components.text)
        f->texts.btnRestart->components.text->fontSize = 70;
    // A child of the restart button, so it travels with it; CustomShow puts it back at this same
    // offset before the bounce loop starts.
    f->nodeShopMusic =
        UiFactory::MakeIcon(&f->buttons.restart->object(), {.name = "Hint",
                                                            .sprite = "UI/arrow_down",
                                                            .color = UiStyle::gold,
                                                            .place = {{0.5f, 0.5f}, {-8, 130}, {90, 90}}});
    f->buttons.video = button("Video", UiStyle::buttonOrange, I18NManager::Key("FREE GIFT"), "",
                              {{0.5f, 0.5f}, {0, kVideoY}, {520, 150}}, [f] { f->OnVideo(); });
    UiVideoIcon::Add(&f->buttons.video->object());  // the gift is a video
    f->buttons.rate = button("Rate", UiStyle::buttonPurple, I18NManager::Key("RATE US"), "UI/star",
                             {{0.5f, 0.5f}, {0, kVideoY}, {520, 150}}, [f] { f->OnRate(); });
    f->buttons.facebook = button("Facebook", UiStyle::buttonBlue, "", "UI/crown",
                                 {{0.5f, 0.5f}, {0, kRowY}, {140, 140}}, [f] { f->OnFacebook(); });
    f->buttons.adSmall = button("Settings", UiStyle::buttonGrey, "", "UI/gear",
                                {{0.5f, 0.5f}, {-170, kRowY}, {140, 140}}, [f] { f->OnAd(); });
    f->buttons.more = button("More", UiStyle::buttonPurple, "", "UI/arrow_left",
                             {{0.5f, 0.5f}, {170, kRowY}, {140, 140}}, [f] { f->OnMore(); });
    // The node named Home is buttons.rank and leads to the hub through OnRank.
    f->buttons.rank = button("Home", UiStyle::buttonOrange, "", "UI/home",
                             {{1.0f, 1.0f}, {kRankX, kRankY}, {150, 150}}, [f] { f->OnRank(); });
    f->buttons.present = button("Present", UiStyle::buttonPurple, "", "UI/gift",
                                {{0.0f, 1.0f}, {kPresentX, kPresentY}, {150, 150}}, [f] {
                                    // screens is read at the tap, so it can be set after build
                                    // returns.
                                    if (f->screens) f->screens->ShowPresent();
                                });
    return f;
}

}  // namespace Kestrow::Application::Screens
