/*
 * Drives the display of a run from the shared game counters and the character's position. build
 * makes the parts once; CustomShow picks the level or the ENDLESS layout, resets the remembered
 * values and then calls OnShow, which fades the music. After that Update polls the counters and
 * rewrites a label only when its number differs from the one shown. OnWin and OnLose take the
 * pause button away, and the next CustomShow brings it back.
 */
#include "run/screens/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "application/I18NManager.h"
#include "application/KsData.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiProgressBar.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Scale.h"
#include "framework/audio/Music.h"
#include "framework/entities/Text.h"
#include "platform/Object.h"
#include "run/Character.h"
#include "run/SlopeController.h"
#include "run/screens/RunScreenKit.h"

namespace Kestrow::Application::Screens {

using namespace Ui;
using Kit = RunScreenKit;

// Drops the fraction, so 12.9 gives 12. The negated test also sends NaN to 0, which a plain
// "distance <= 0" would let through to the cast.
int Game::DistanceMetres(float distance) {
    if (!(distance > 0)) return 0;
    // The cap keeps the cast inside int. As a float it rounds to 1000000000, so the longest label
    // is "1000000000m", 11 characters, which fits the 16-byte buffer in Update.
    return static_cast<int>(std::min(distance, 999999999.0f));
}

// Adds the two z values and truncates: 30 + 20 on a level of 80 is 62.5, shown as 62. A zero,
// negative or NaN level length gives 0 before the division.
int Game::ProgressPercent(float ballZ, float revivedZ, float levelDistance) {
    if (!(levelDistance > 0)) return 0;
    float p = std::trunc((ballZ + revivedZ) * 100.0f / levelDistance);
    // Catches a ball behind the start as well as NaN, so the cast below gets a number from 0 to
    // 99.
    if (!(p > 0)) return 0;
    return static_cast<int>(std::min(99.0f, p));
}

// Each entrance sets its start value before queuing the tween, so a part shown for the second time
// grows from nothing again instead of standing at full size.
bool Game::CustomShow() {
    Create(true);
    if (background) {
        background->Create(true);
        background->StopTweens(false);
        background->Sequence({Tweener_Color::Fade(background, 0.5, 0.0f)});
    }
    // No percent or distance computed here can be -1, so the first Update after a show writes them
    // even if they equal those of the previous run.
    shownScore_ = -1;
    shownPercent_ = -1;
    shownGems_ = -1;
    shownDistance_ = -1;
    if (texts.score) {
        texts.score->Create(true);
        Node_Scale::SetScale(texts.score, 0.0f);
        texts.score->Sequence({Tweener_Scale::Scale(texts.score, 0.2, 1.0f)});
    }
    // The level label and the ENDLESS distance sit at the same place under the top edge, so
    // exactly one of them may be up. The mode is read again at every show because the same screen
    // object serves both.
    bool endless = Kit::Endless();
    if (progress) endless ? progress->Destroy(true) : progress->Create(true);
    UiFactory::Show(texts.distance, endless);
    if (gems) {
        gems->Create(true);
        Node_Scale::SetScale(gems, 0.0f);
        gems->Sequence({Tweener_Scale::Scale(gems, 0.2, 1.0f)});
    }
    if (texts.lv) {
        if (endless) {
            texts.lv->Destroy(true);
        } else {
            // Without counters the label falls back to level 1.
            texts.lv->Create(true);
            KsData* c = Kit::Counter();
            texts.lv->SetText("Lv" + std::to_string(c ? c->values.level : 1));
            Node_Scale::SetScale(texts.lv, 0.0f);
            texts.lv->Sequence({Tweener_Scale::Scale(texts.lv, 0.2, 1.0f)});
        }
    }
    // Undoes HidePauseButton. Its tweens are stopped first, since a shrink still running would end
    // by destroying the button that is being brought back.
    if (buttons.pause) {
        buttons.pause->StopTweens(false);
        buttons.pause->Create(true);
        buttons.pause->EnableInteractions();
        Node_Scale::SetScale(buttons.pause, 0.0f);
        buttons.pause->Sequence({Tweener_Scale::Scale(buttons.pause, 0.1, 1.0f)});
    }
    OnShow();
    return true;
}

// The second fade is started from the callback of the first, so the two follow each other instead
// of pulling at the same source together.
void Game::OnShow() {
    platform::AudioSource* music = Kit::MusicOf(controller);
    Audio::Music::Fade(
        music, 1.0, 1.0, 0.0,
        [](platform::AudioSource* m) { Audio::Music::Fade(m, 2.0, 0.0, 1.0, nullptr, false); }, false);
    Screen::OnShow();
}

// CustomShow does not touch the time label, so it is removed here; one still up when the screen
// hides would otherwise carry over into the next show.
void Game::OnHide() {
    if (texts.time) texts.time->Destroy(true);
    if (platform::AudioSource* music = Kit::MusicOf(controller)) {
        Audio::Music::Fade(music, 0.0, 1.0, 0.0, nullptr, false);
    }
    Screen::OnHide();
}

// Score and gems are handled first because both modes show them; after that the ENDLESS branch
// returns early and the rest is for levels. A remembered value changes only together with its
// label, so a missing label leaves it as it was.
void Game::Update() {
    KsData* c = Kit::Counter();
    if (!c) return;
    if (c->values.score.current != shownScore_ && texts.score) {
        shownScore_ = c->values.score.current;
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", shownScore_);
        texts.score->SetText(digits);
    }
    char buf[16];
    if (c->values.gems != shownGems_ && texts.gems) {
        shownGems_ = c->values.gems;
        std::snprintf(buf, sizeof buf, "%d", shownGems_);
        texts.gems->SetText(buf);
    }
    // The revive offset is added to this z in both modes, so the count goes on from there and not
    // from the ball's position alone.
    float z = controller && controller->character ? controller->character->transform().position().z : 0.0f;
    if (c->gameType == KsData::GameType::ENDLESS) {
        // Takes the larger of the recorded distance and the current position, so a ball rolling
        // back does not lower the label below what is already recorded.
        int metres = DistanceMetres(std::max(c->values.distance, z + c->values.charactorRevivePostionZ));
        if (metres != shownDistance_ && texts.distance) {
            shownDistance_ = metres;
            std::snprintf(buf, sizeof buf, "%dm", metres);
            texts.distance->SetText(buf);
        }
        return;
    }
    if (!progressForeground) return;
    int p = ProgressPercent(z, c->values.charactorRevivePostionZ, c->values.levelDistance);
    // Leaves bar and marker alone until a whole percent has changed.
    if (p == shownPercent_) return;
    shownPercent_ = p;
    float fill = static_cast<float>(p) / 100.0f;
    progressForeground->SetValue(fill);
    // The marker's x is measured from the bar's middle, and 50 units are held back so that it
    // stays inside the ends. With a width of 560 it runs over 510: 0 percent is at -255, 50
    // percent at 0 and 99 percent at 249.9.
    if (progressElement) Node_Position::SetPositionX(progressElement, (barWidth - 50.0f) * (fill - 0.5f));
}

// Interactions go off at once, so the button cannot be pressed during the 0.1 second shrink.
// Stopping the tweens ends an entrance still under way, which would work against the shrink. The
// destroy waits for the end of the sequence, or the shrink would not be seen.
void Game::HidePauseButton() {
    UiButton* b = buttons.pause;
    if (!b) return;
    b->DisableInteractions();
    b->StopTweens(false);
    b->Sequence({Tweener_Scale::Scale(b, 0.1, 0.0f), Tweener_Misc::Finish(b, [b] { b->Destroy(true); })});
}

void Game::OnLose() {
    HidePauseButton();
}

void Game::OnWin() {
    HidePauseButton();
}

void Game::OnPause() {
    if (controller) controller->Pause();
}

// Sets no text: the label fades in with whatever it holds, which is empty after build. Create
// comes first because the label is built with autocreate off and is destroyed after each fade out.
void Game::OnTimeStart() {
    if (!texts.time) return;
    texts.time->Create(true);
    Node_Color::SetFade(texts.time, 0.0f);
    texts.time->Sequence({Tweener_Color::Fade(texts.time, 0.2, 1.0f)});
}

// The pointer is copied into the callback, which runs after this method has returned. OnTimeStart
// can show the label again later.
void Game::OnTimeFinish() {
    Kestrow::Entities::Text* t = texts.time;
    if (!t) return;
    t->Sequence({Tweener_Color::Fade(t, 0.4, 0.0f), Tweener_Misc::Finish(t, [t] { t->Destroy(true); })});
}

// Makes every part for both modes, whichever is played first; CustomShow sorts them out. The
// background is not made here and stays null unless it is set from outside.
Game* Game::build(platform::Object* canvas, SlopeController* controller) {
    Game* game = Kit::MakeScreen<Game>(canvas, "Game");
    game->controller = controller;
    platform::Object* o = &game->object();
    game->texts.score = UiFactory::MakeLabel(o, {.name = "Score",
                                                 .text = "0",
                                                 .size = TextSize::Title,
                                                 .color = UiStyle::white,
                                                 .place = {{0.5f, 1.0f}, {0, -330}, {700, 150}}});
    // Overrides the size that the Title style gave the label.
    if (platform::Label* l = game->texts.score->components.text) l->fontSize = 130;
    game->texts.lv = UiFactory::MakeLabel(o, {.name = "Lv",
                                              .text = "Lv1",
                                              .size = TextSize::Button,
                                              .color = UiStyle::white,
                                              .place = {{0.5f, 1.0f}, {0, -130}, {300, 70}}});
    // barWidth sizes the group and the bar here and is read again by Update to place the marker,
    // so changing it after build would move the marker without resizing the bar.
    game->progress = UiFactory::MakeGroup(o, "Progress", {{0.5f, 1.0f}, {0, -200}, {game->barWidth, 44}});
    platform::Object* bar = &game->progress->object();
    game->progressForeground = UiFactory::MakeProgress(
        bar, {.name = "Bar", .value = 0.0f, .place = {{0.5f, 0.5f}, {0, 0}, {game->barWidth, 40}}});
    game->progressElement = UiFactory::MakeIcon(bar, {.name = "Marker",
                                                      .sprite = "UI/star",
                                                      .color = UiStyle::gold,
                                                      .place = {{0.5f, 0.5f}, {0, 0}, {70, 70}}});
    game->texts.distance = UiFactory::MakeLabel(o, {.name = "Distance",
                                                    .text = "0m",
                                                    .size = TextSize::Button,
                                                    .color = UiStyle::white,
                                                    .place = {{0.5f, 1.0f}, {0, -130}, {400, 70}}});
    // Keeps the label from appearing on its own over the level label; CustomShow brings it up in
    // ENDLESS.
    game->texts.distance->autocreate = false;
    // The gem counter in the corner opposite the pause button.
    game->gems = UiFactory::MakeGroup(o, "Gems", {{0.0f, 1.0f}, {110, -130}, {170, 90}});
    UiFactory::MakePanel(&game->gems->object(), {.name = "Back",
                                                 .sprite = UiStyle::panel,
                                                 .color = UiStyle::pillBack,
                                                 .blocksTouches = false,
                                                 .place = {{0.5f, 0.5f}, {}, {170, 90}}});
    UiFactory::MakeIcon(
        &game->gems->object(),
        {.name = "Icon", .sprite = UiStyle::diamond, .place = {{0.0f, 0.5f}, {45, 0}, {72, 72}}});
    // The icon is 72 wide around 45 and ends at 81; this box is 100 wide around 133 and starts at
    // 83, so the number begins just right of the icon.
    game->texts.gems =
        UiFactory::MakeLabel(&game->gems->object(), {.name = "Count",
                                                     .text = "0",
                                                     .size = TextSize::Button,
                                                     .color = UiStyle::white,
                                                     .outline = true,
                                                     .place = {{0.0f, 0.5f}, {133, 2}, {100, 70}}});
    game->texts.time = UiFactory::MakeLabel(o, {.name = "Time",
                                                .text = "",
                                                .size = TextSize::Button,
                                                .color = UiStyle::gold,
                                                .place = {{0.5f, 1.0f}, {0, -460}, {500, 80}}});
    game->texts.time->autocreate = false;
    // The click handler keeps a plain pointer to the screen. The button is made under the screen's
    // own object.
    game->buttons.pause = UiFactory::MakeButton(o, {.name = "Pause",
                                                    .sprite = UiStyle::buttonPurple,
                                                    .icon = "UI/pause",
                                                    .iconSize = 70,
                                                    .place = {{1.0f, 1.0f}, {-100, -130}, {120, 120}},
                                                    .onClick = [game] { game->OnPause(); }});
    return game;
}

}  // namespace Kestrow::Application::Screens
