/*
 * Builds one store card, draws it from its item's state and carries out what a tap on it means.
 * All frames, badges and pictures are made once in build; OnUpdateData then shows or hides them to
 * suit the state, category, action and type. A tap goes to Item::OnTap, which decides the outcome,
 * and the card answers with sounds, payment, unlocking or a callback from links before it redraws.
 * Links belongs to the owner and may be missing or only partly filled, so its callbacks are
 * checked before use.
 */
#include "run/screens/DisplayStoreElement.h"

#include <string>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "application/misc/KsFormat.h"
#include "application/ui/PopupFx.h"
#include "application/ui/UiAnimations.h"
#include "application/ui/UiBallView.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Times.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Scale.h"
#include "framework/entities/Text.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "run/screens/DisplayStoreElementState.h"

namespace Kestrow::Application {

using namespace Ui;
using platform::Ease;
using State = Item::State;
using Category = Item::Category;
using Action = Item::Action;

namespace {

// The ball row of a picture number, when the table has one.
const Misc::KsBall* ballOf(int index) {
    const auto& balls = Misc::KsConfig::Instance().ballLst;
    // Picture numbers start at 1: number 1 is balls[0], and with ten rows number 10 is the last.
    // Zero, negative and larger numbers give null.
    if (index < 1 || index > static_cast<int>(balls.size())) return nullptr;
    return &balls[static_cast<size_t>(index - 1)];
}

void play(platform::AudioSource* a) {
    PopupFx::Play(a);
}

}  // namespace

DisplayStoreElement* DisplayStoreElement::build(platform::Object* parent, int n, platform::Vec2 pos,
                                                platform::Vec2 size) {
    platform::Object* o = UiFactory::MakeRect(parent, "Card" + std::to_string(n), {{0.5f, 0.5f}, pos, size});
    auto& face = o->addComponent<platform::Image>();
    face.sprite = UiStyle::panelInner;
    face.type = platform::ImageType::Sliced;
    face.raycastTarget = true;
    o->addComponent<platform::Selectable>();
    auto& click = o->addComponent<platform::AudioSource>();
    click.clip = UiStyle::buttonSound;
    const float w = size.x, h = size.y;
    // The condition badges share this spot near the bottom edge, since a locked item shows the one
    // for its own category. On a card 290 wide a badge is 250 wide.
    const Place badge{{0.5f, 0.0f}, {0, 62}, {w - 40, 84}};

    // The frames first, the picture over them, the badges on top.
    auto frame = [o, w, h](const char* name, const char* sprite) {
        return DisplayStoreElementState::build(o, name, sprite, "", {{0.5f, 0.5f}, {0, 0}, {w, h}});
    };
    auto& d = o->addComponent<DisplayStoreElement>();
    d.CacheComponents();
    d.autocreate = true;
    d.states.normal = frame("Normal", UiStyle::panel);
    d.states.select = frame("Select", UiStyle::buttonOrange);
    // The caption is looked up once, at build time, and stored as finished text.
    if (d.states.select && d.states.select->text)
        d.states.select->text->SetText(I18NManager::Instance().GetValue(I18NManager::Key("SELECTED")));
    // The frames' captions sit where the condition badges do.
    for (DisplayStoreElementState* f : {d.states.normal, d.states.select}) {
        auto* rt = f && f->text ? f->text->object().getComponent<platform::RectTransform>() : nullptr;
        if (!rt) continue;
        rt->anchorMin = rt->anchorMax = {0.5f, 0.0f};
        rt->anchoredPosition = {0, 62};
        rt->sizeDelta = {w - 40, 70};
    }
    if (d.states.normal && d.states.normal->text)
        Node_Color::SetColor(d.states.normal->text, UiStyle::inkSoft);
    // The picture sits a little above the middle to leave room for the badge. On a card of 290 by
    // 390 it is raised by 46.8 and has a side of 174.
    const platform::Vec2 picture{0, h * 0.12f};
    const float side = std::min(w, h) * 0.6f;
    d.elements.ball = UiBallView::Make(o, "Ball", {{0.5f, 0.5f}, picture, {side, side}});
    d.elements.random = UiBallView::Make(o, "Random", {{0.5f, 0.5f}, picture, {side, side}});
    d.elements.plate = UiFactory::MakeIcon(
        o, {.name = "Plate", .sprite = "UI/place", .place = {{0.5f, 0.5f}, picture, {side, side}}});
    // All three pictures start hidden; OnUpdateData chooses which to show once the card has its
    // item.
    UiFactory::Show(d.elements.ball, false);
    UiFactory::Show(d.elements.random, false);
    UiFactory::Show(d.elements.plate, false);

    d.states.random = DisplayStoreElementState::build(o, "RandomTag", UiStyle::buttonPurple, "",
                                                      {{0.5f, 1.0f}, {0, -40}, {w - 60, 64}});
    if (d.states.random && d.states.random->text)
        d.states.random->text->SetText(I18NManager::Instance().GetValue(I18NManager::Key("RANDOM")));
    d.states.currency =
        DisplayStoreElementState::build(o, "Currency", UiStyle::buttonGreen, UiStyle::diamond, badge);
    d.states.video = DisplayStoreElementState::build(o, "Video", UiStyle::buttonOrange, "UI/video", badge);
    d.states.flag = DisplayStoreElementState::build(o, "Flag", UiStyle::buttonBlue, "UI/star", badge);
    d.states.mission = DisplayStoreElementState::build(o, "Mission", UiStyle::buttonGrey, "UI/tasks", badge);
    d.states.facebook = DisplayStoreElementState::build(o, "Facebook", UiStyle::buttonBlue, "", badge);
    d.states.instagram = DisplayStoreElementState::build(o, "Instagram", UiStyle::buttonPurple, "", badge);
    d.states.twitter = DisplayStoreElementState::build(o, "Twitter", UiStyle::buttonBlue, "", badge);
    d.states.youtube = DisplayStoreElementState::build(o, "Youtube", UiStyle::buttonRed, "", badge);
    for (DisplayStoreElementState* s : {d.states.facebook, d.states.instagram, d.states.twitter}) {
        if (s && s->text) s->text->SetText(I18NManager::Instance().GetValue(I18NManager::Key("FOLLOW")));
    }
    if (d.states.youtube && d.states.youtube->text)
        d.states.youtube->text->SetText(I18NManager::Instance().GetValue(I18NManager::Key("SUBSCRIBE")));

    d.audio.cancel = PopupFx::AddAudio(o, "Sounds/button");
    d.audio.error = PopupFx::AddAudio(o, "Sounds/error");
    d.audio.selected = PopupFx::AddAudio(o, "Sounds/reward");
    d.buttonAudio.onPointerClick = &click;
    // Release and exit both return to full size, so a finger that slides off the card does not
    // leave it in its pressed scale.
    d.buttonScale.onPointerDown = {UiStyle::pressScale, UiStyle::pressTime};
    d.buttonScale.onPointerUp = {1.0, UiStyle::pressTime};
    d.buttonScale.onPointerExit = {1.0, UiStyle::pressTime};
    return &d;
}

void DisplayStoreElement::OnCreate() {
    // Refused rank taps are counted afresh each time the card is created.
    clickCount = 0;
}

void DisplayStoreElement::SetItem(const Item& value) {
    item = value;
    // The reset must come before the redraw, which reads the item's state.
    item.Reset();
    OnUpdateData();
}

void DisplayStoreElement::ChangeState(State state) {
    item.ChangeState(state, false);
}

int DisplayStoreElement::CompletedMissions() const {
    // Without links or its callback the count is 0, so an item that needs at least one mission
    // keeps showing its progress badge.
    return links && links->completedMissions ? links->completedMissions() : 0;
}

// Brings a node in at the given place with a springy growth and fade. It may be called on every
// redraw, because a node that already stands there is left alone.
void DisplayStoreElement::PopIn(Node* n, float x, float y) {
    if (!n) return;
    // The tween name matters here: a node that has just begun PopOut is still created and at full
    // scale, and without this test it would be taken as present and then vanish.
    if (n->states.create && Node_Scale::GetScale(n).x >= 1.0f && !n->GetTween("card.out")) return;
    // Old tweens are stopped before the pose is set. A PopOut still running would otherwise keep
    // shrinking the node and destroy it at its end.
    n->StopTweens(false);
    UiFactory::Show(n, true);
    Node_Position::SetPosition(n, x, y);
    Node_Scale::SetScale(n, 0.0f);
    Node_Color::SetFade(n, 0.0f);
    n->Spawn({n->Sequence({Tweener_Scale::Scale(n, 0.6, 1.0f).setEase(Ease::OutElastic, 0.0f, 0.6f)}),
              n->Sequence({Tweener_Color::Fade(n, 0.6, 1.0f).setEase(Ease::OutElastic, 0.0f, 0.6f)})});
}

// Shrinks a node away and destroys it when the tween ends. A node that is missing or not created
// is skipped, so redraws can call this freely.
void DisplayStoreElement::PopOut(Node* n) {
    if (!n || !n->states.create) return;
    n->StopTweens(false);
    // The name lets PopIn recognise a node that is on its way out.
    n->Sequence({Tweener_Scale::Scale(n, 0.2, 0.0f).setEase(Ease::InSine),
                 Tweener_Misc::Finish(n, [n] { n->Destroy(true); }), Tweener_Misc::Name(n, "card.out")});
}

// The exit for badges: the node fades while it rises by 100, and it is destroyed when the fade
// ends. Both parts take 0.6 and run together.
void DisplayStoreElement::Leave(Node* n) {
    if (!n || !n->states.create) return;
    n->StopTweens(false);
    n->Spawn(
        {n->Sequence({Tweener_Color::Fade(n, 0.6, 0.0f).setEase(Ease::InElastic, 0.0f, 0.6f),
                      Tweener_Misc::Finish(n, [n] { n->Destroy(true); })}),
         n->Sequence({Tweener_Move::MoveBy(n, 0.6, 0.0f, 100.0f).setEase(Ease::InElastic, 0.0f, 0.6f)})});
}

// Redraws the card from its item alone. It runs after each tap and each SetItem, so its steps must
// tolerate being repeated in the same state.
void DisplayStoreElement::OnUpdateData() {
    const bool selected = item.state == State::SELECTED;
    const bool locked = item.state == State::LOCKED;
    const bool owned = item.state == State::NORMAL || selected;
    const bool random = item.action == Action::RANDOM;
    // 1-2. The frame of the selection state.
    PopOut(selected ? states.normal : states.select);
    if (!selected) {
        PopIn(states.normal, 0, 0);
        // An owned card says what a tap does.
        if (states.normal && states.normal->text) {
            // A rank item names what it waits for until the player has a rank win.
            Controller* root = Controller::instance;
            // A missing controller or counter is treated as no rank win.
            const bool rankWin = root && root->counter && root->counter->values.rankWiner > 0;
            const char* caption = item.category == Category::RANK && !rankWin
                                      ? I18NManager::Key("RANK").data()
                                      : I18NManager::Key("SELECT").data();
            // A locked card gets an empty caption, because the condition badge takes the same
            // place near the bottom.
            states.normal->text->SetText(
                item.state == State::NORMAL ? I18NManager::Instance().GetValue(caption) : std::string());
        }
        if (random && states.random) {
            states.random->StopTweens(false);
            // The tag keeps its own height near the top edge; passing 0, as for the frames, would
            // move it to the middle of the card.
            PopIn(states.random, 0, Node_Position::GetPosition(states.random).y);
        }
    }
    // 3. The unlock condition.
    if (locked) {
        switch (item.category) {
            case Category::SOCIAL: {
                DisplayStoreElementState* s = item.action == Action::FACEBOOK    ? states.facebook
                                              : item.action == Action::INSTAGRAM ? states.instagram
                                              : item.action == Action::TWITTER   ? states.twitter
                                              : item.action == Action::YOUTUBE   ? states.youtube
                                                                                 : nullptr;
                // Social badges take the plain Node create, which keeps the caption set in build;
                // the badges that depend on the item are given it instead.
                if (s) s->Node::Create(true);
                break;
            }
            case Category::CURRENCY:
                if (states.currency) states.currency->Create(item);
                break;
            case Category::FLAG:
                if (states.flag) states.flag->Create(item);
                break;
            case Category::VIDEO:
                // A video item whose count is zero or less gets no badge.
                if (item.video > 0 && states.video) states.video->Create(item);
                break;
            case Category::MISSION:
                // A mission item has two stages. With 5 missions needed, 4 completed shows "4/5";
                // at 5 the mission badge leaves and the price badge takes its place.
                if (CompletedMissions() >= item.missions) {
                    // The entrance runs only when the badge is not there yet; without this test
                    // each redraw would start it again.
                    if (states.currency && !states.currency->states.create) {
                        states.currency->Create(item);
                        Node* c = states.currency;
                        // The badge starts 40 too high and fully faded. After a delay of 0.5, in
                        // which the mission badge is leaving, it fades in while moving down by 40,
                        // which brings it back to its own place.
                        Node_Position::SetPosition(c, Node_Position::GetPosition(c).x,
                                                   Node_Position::GetPosition(c).y + 40);
                        Node_Color::SetFade(c, 0.0f);
                        c->Sequence({Tweener_Delay::Delay(c, 0.5),
                                     c->Spawn({c->Sequence({Tweener_Color::Fade(c, 0.6, 1.0f)}),
                                               c->Sequence({Tweener_Move::MoveBy(c, 0.6, 0.0f, -40.0f)
                                                                .setEase(Ease::OutElastic, 0.0f, 0.6f)})})});
                    }
                    Leave(states.mission);
                } else if (states.mission) {
                    states.mission->Node::Create(true);
                    if (states.mission->text)
                        states.mission->text->SetText(std::to_string(CompletedMissions()) + "/" +
                                                      std::to_string(item.missions));
                }
                break;
            default:
                break;
        }
    }
    // 4. In use, or owned.
    if (selected) PopIn(states.select, 0, 0);
    if (item.state == State::NORMAL) Leave(states.currency);
    // 5-7. The picture: in colour when owned, a silhouette while locked.
    if (selected) UiFactory::Show(states.random, false);
    if (owned) {
        for (DisplayStoreElementState* s :
             {states.video, states.flag, states.facebook, states.instagram, states.twitter, states.youtube})
            UiFactory::Show(s, false);
        if (item.state == State::NORMAL) UiFactory::Show(states.currency, false);
    }
    // Random items have a ball view of their own. The other view is hidden each time, as the item
    // may have changed since the last redraw.
    UiBallView* view = random ? elements.random : elements.ball;
    UiBallView* other = random ? elements.ball : elements.random;
    UiFactory::Show(other, false);
    if (item.type == Item::Type::BALL && view) {
        UiFactory::Show(view, true);
        // The view is handed null when the item's number has no row in the table. The second
        // argument asks for the silhouette.
        view->SetBall(ballOf(item.index), locked);
        view->Spin();
        UiFactory::Show(elements.plate, false);
    } else {
        // A plate, or any other type, hides the ball view too. The plate picture appears just for
        // plates, grey while locked and white otherwise.
        UiFactory::Show(view, false);
        UiFactory::Show(elements.plate, item.type == Item::Type::PLATE);
        if (elements.plate) Node_Color::SetColor(elements.plate, locked ? UiStyle::grey : UiStyle::white);
    }
}

void DisplayStoreElement::Refuse() {
    UiAnimations::ShakeRefusal(this);
}

void DisplayStoreElement::OnPointerClick() {
    Button::OnPointerClick();
    Controller* root = Controller::instance;
    KsData* counter = root ? root->counter : nullptr;
    const int rankWins = counter ? counter->values.rankWiner : 0;
    // Run currency is credited to the hub's diamonds: that is what pays.
    const int currency = root && root->dao ? root->dao->GameData.diamond : 0;
    // The item judges the tap from rank wins, completed missions and diamonds; each case below
    // only carries out the result. A missing controller or counter makes the wins 0, and a missing
    // controller or record makes the diamonds 0.
    switch (item.OnTap(rankWins, CompletedMissions(), currency)) {
        case Item::Tap::Select:
            ChangeState(State::SELECTED);
            play(audio.selected);
            break;
        case Item::Tap::NeedRankWin:
            Refuse();
            if (links && links->needRankWin) links->needRankWin();
            // Three refused taps only shake the card. The fourth resets the count and opens the
            // rank popup, but only while the rank's end time is still ahead; otherwise counting
            // simply starts over.
            if (++clickCount > 3) {
                clickCount = 0;
                if (counter && Times::Now() < counter->values.rankEndTime && links && links->showRankPop)
                    links->showRankPop();
            }
            play(audio.cancel);
            break;
        case Item::Tap::OpenSocial:
            if (links && links->openSocial) links->openSocial();
            item.OnUnlocked();  // the visit is the condition
            break;
        case Item::Tap::WatchVideo:
            if (links && links->showVideo) {
                // The answer may come after this method has returned, so it redraws the card
                // itself. It captures this, which means the card must still exist then. If the
                // video was not watched, nothing changes.
                links->showVideo([this](bool watched) {
                    if (!watched) return;
                    item.OnVideoWatched();
                    OnUpdateData();
                });
            }
            break;
        case Item::Tap::Pay:
            if (counter) {
                // Spending is booked as a negative amount, so a price of 50 goes in as -50, and it
                // is saved before the item is unlocked.
                counter->OnCurrency(-item.price);
                counter->Save();
            }
            item.OnUnlocked();
            play(audio.selected);
            break;
        case Item::Tap::TooPoor:
            Refuse();
            // The refusal comes in steps: the card shakes and the error sound plays at once, the
            // diamond display shakes after 0.4 and the cancel sound follows at 0.5. The display
            // pointer is copied into the callback, so links is not read again later.
            if (Node* c = links ? links->currency : nullptr)
                PopupFx::Later(this, 0.4, [c] { UiAnimations::ShakeRefusal(c); });
            play(audio.error);
            PopupFx::Later(this, 0.5, [this] { play(audio.cancel); });
            break;
        case Item::Tap::Ignore:
            break;
    }
    // Each outcome ends in a redraw, so the cases above change only the item and leave the nodes
    // to OnUpdateData.
    OnUpdateData();
}

void DisplayStoreElement::OnPointerClickAudio() {
    // Owned and locked cards answer with their own sounds; only the card in use just clicks.
    if (item.state == State::SELECTED) Button::OnPointerClickAudio();
}

}  // namespace Kestrow::Application
