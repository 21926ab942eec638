/*
 * Shows level, gold, income rate and diamonds in a bar, and flies coins across it for gold
 * rewards. Build creates the objects and wires them into the component; OnCreate subscribes to the
 * record's events and fills the labels, and each event rewrites its labels from the record. A
 * reward takes coins from a pool, and each landing coin counts down its own shower until that
 * shower's action runs. OnDestroy unsubscribes first, then returns the coins still in flight and
 * runs the waiting actions.
 */
#include "application/misc/DisplayCurrency.h"

#include <algorithm>
#include <string>
#include <utility>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/PersistData.h"
#include "application/ui/UiCurrencyPill.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiProgressBar.h"
#include "framework/Math.h"
#include "framework/MoneyFormat.h"
#include "framework/Node_Color.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Position.h"
#include "framework/Node_Progress.h"
#include "framework/Pool.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/Tweener_Scale.h"
#include "framework/audio/Sound.h"
#include "framework/entities/Text.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application::Misc {

namespace {
constexpr int kWaves = 10;
constexpr double kWaveStep = 0.04;
constexpr float kCoinSize = 84.0f;
constexpr float kTallScreenAspect = 0.5f;
constexpr float kReferenceHalfHeight = 960.0f;

// Layout of the bar, anchored to the top edge of the canvas.
constexpr float kBarY = -96.0f;
constexpr Ui::Place kLvPlace{{0.5f, 1.0f}, {-352.0f, kBarY}, {320.0f, 110.0f}};
// With y as the group's centre, the extra 30 of height is offset by sitting 15 lower, so all three
// groups share a top edge at -41 (-96 + 55 and -111 + 70).
constexpr Ui::Place kGoldPlace{{0.5f, 1.0f}, {10.0f, kBarY - 15.0f}, {340.0f, 140.0f}};
constexpr Ui::Place kDiamondPlace{{0.5f, 1.0f}, {370.0f, kBarY}, {260.0f, 110.0f}};
constexpr float kStarSize = 116.0f;
constexpr float kPillHeight = 80.0f;

platform::Object* makeCoin(platform::Object* parent, const char* sprite) {
    Node* coin = Ui::UiFactory::MakeIcon(
        parent, {"Coin", sprite, Ui::UiStyle::white, {{0.5f, 0.5f}, {}, {kCoinSize, kCoinSize}}});
    coin->autocreate = false;  // a spare copy stays out of sight until the pool hands it out
    return &coin->object();
}

Pool* makePool(platform::Object* parent, const char* name, const char* sprite) {
    platform::Object* o = parent->engine().createObject(name, parent);
    auto& pool = o->addComponent<Pool>();
    // The lambda keeps the pointer, not a copy of the text, so the sprite name must outlive the
    // pool.
    pool.reference = [sprite](platform::Engine&, platform::Object* p) { return makeCoin(p, sprite); };
    return &pool;
}
}  // namespace

// The handlers capture this, so they must be gone before the object is.
DisplayCurrency::~DisplayCurrency() {
    unsubscribe();
}

// Null until a Controller with a saved record exists; the fill methods check for that and leave
// their labels untouched.
PersistData* DisplayCurrency::dao() const {
    return Controller::instance ? Controller::instance->dao : nullptr;
}

void DisplayCurrency::subscribe() {
    // Created twice without a destroy in between must not double the handlers.
    unsubscribe();
    expToken_ = PersistData::OnExpChange.add([this] { OnExpChange(); });
    goldToken_ = PersistData::OnGoldChange.add([this] { OnGoldChange(); });
    diamondToken_ = PersistData::OnDiamondChange.add([this] { OnDiamondChange(); });
}

void DisplayCurrency::unsubscribe() {
    // Token 0 stands for "not subscribed". Clearing the tokens at the end makes a second call
    // harmless, which subscribe, OnDestroy and the destructor rely on.
    if (expToken_) PersistData::OnExpChange.remove(expToken_);
    if (goldToken_) PersistData::OnGoldChange.remove(goldToken_);
    if (diamondToken_) PersistData::OnDiamondChange.remove(diamondToken_);
    expToken_ = goldToken_ = diamondToken_ = 0;
}

void DisplayCurrency::OnCreate() {
    if (!dao()) LOG_WARN("currency display shown before the saved record exists: labels stay as they are");
    // Events report only later changes, so the current values have to be filled in by hand below.
    subscribe();
    fillExp();
    fillGold();
    fillDiamond();
    fillProfit();
    float y = Node_Position::GetPositionY(nodeGold);
    if (platform::Engine* e = platform::Engine::current()) {
        float w = static_cast<float>(e->screenWidth());
        float h = static_cast<float>(e->screenHeight());
        // Screens wider than half their height add a fixed 960, taller ones half their real
        // height: 1080x1920 (0.56) adds 960, 1080x2400 (0.45) adds 1200. Testing h first avoids a
        // division by zero.
        goldH = h > 0 && w / h > kTallScreenAspect ? y + kReferenceHalfHeight : y + h / 2;
    }
}

void DisplayCurrency::OnDestroy() {
    unsubscribe();
    finishShowers();
}

void DisplayCurrency::fillGold() {
    PersistData* d = dao();
    if (txtGold && d) txtGold->SetText(MoneyFormat::Default(d->GameData.gold));
}

void DisplayCurrency::fillProfit() {
    PersistData* d = dao();
    if (!txtProfit || !d) return;
    // The unit is looked up on each refresh, so a language change shows the next time the rate is
    // filled.
    txtProfit->SetText(MoneyFormat::Default(d->GameData.profitPerSecond) + "/" +
                       I18NManager::Instance().GetValue("secondDen"));
}

void DisplayCurrency::fillDiamond() {
    PersistData* d = dao();
    if (txtDiamond && d) txtDiamond->SetText(std::to_string(d->GameData.diamond));
}

void DisplayCurrency::fillExp() {
    PersistData* d = dao();
    if (!d) return;
    if (txtLv) txtLv->SetText(std::to_string(d->GameData.playerLevel));
    if (nodeLvProgress)
        Node_Progress::SetProgress(nodeLvProgress, ExpFill(d->GameData.exp, d->GameData.maxExp));
}

float DisplayCurrency::ExpFill(int exp, int maxExp) {
    // A fifth of the bar is always shown, and the bar never quite fills.
    if (maxExp + 1 <= 0) return 0.2f;
    // With maxExp 99, exp 0 gives 0.2, exp 50 gives 0.6 and exp 99 gives 0.992. The + 1 keeps a
    // full level just short of 1 and avoids dividing by zero when maxExp is 0; the clamp catches
    // exp outside the level.
    float fill = static_cast<float>(exp) * 0.8f / static_cast<float>(maxExp + 1) + 0.2f;
    return std::clamp(fill, 0.0f, 1.0f);
}

void DisplayCurrency::pulse(Node* label, float scale) {
    if (!label) return;
    // A new change restarts the pulse instead of fighting the one still running.
    label->StopTween(kPulse);
    // The label grows, then returns to exactly 1.0, so a pulse cut off halfway leaves no lasting
    // size change. The name is what lets the next StopTween find this sequence.
    label->Sequence({Tweener_Scale::Scale(label, 0.1, scale), Tweener_Scale::Scale(label, 0.1, 1.0f),
                     Tweener_Misc::Name(label, kPulse)});
}

void DisplayCurrency::OnGoldChange() {
    fillGold();
    pulse(txtGold, 1.3f);
    // The rate has no event of its own here; apart from OnCreate, a gold change is what refreshes
    // it.
    fillProfit();
}

void DisplayCurrency::OnDiamondChange() {
    fillDiamond();
    pulse(txtDiamond, 1.2f);
}

void DisplayCurrency::OnExpChange() {
    fillExp();
}

void DisplayCurrency::ShowMerge() {
    if (nodeLv) nodeLv->Create(true);
    if (nodeGold) nodeGold->Create(true);
}

void DisplayCurrency::HideMerge() {
    if (nodeLv) nodeLv->Destroy(true);
    if (nodeGold) nodeGold->Destroy(true);
}

void DisplayCurrency::ShowAddGoldBuff(Node*, float x, float y, float z, std::function<void()> action) {
    // With no layer or pool the action runs before this method returns, so callers must be ready
    // for it either way.
    if (!nodeEff || !poolImgGold) {
        if (nodeEff) LOG_WARN("currency display has no coin pool: the gold shower is skipped");
        if (action) action();
        return;
    }
    if (audioCoinIn) Audio::Sound::Play(audioCoinIn, -1, -1);

    // Each shower counts its own coins, so two showers at once each get their action.
    size_t slot = showers_.size();
    for (size_t i = 0; i < showers_.size(); ++i) {
        // A slot is free once its coins have landed and its action has been taken; reusing it
        // keeps showers_ from growing with every reward.
        if (showers_[i].coins == 0 && !showers_[i].action) {
            slot = i;
            break;
        }
    }
    if (slot == showers_.size()) showers_.push_back({});
    Shower& shower = showers_[slot];
    // The new number marks this use of the slot, so that a late coin from an earlier use can be
    // told apart in coinArrived.
    shower.generation += 1;
    shower.action = std::move(action);
    const uint32_t generation = shower.generation;

    for (int w = 0; w < kWaves; ++w) {
        int count = Math::Random(3, 7);
        for (int i = 0; i < count; ++i) {
            Node* coin = poolImgGold->Create();
            if (!coin) continue;
            Node_Misc::SetParent(coin, nodeEff);
            Node_Position::SetPosition(coin, x + static_cast<float>(Math::Random(0, 600) - 300),
                                       y + static_cast<float>(Math::Random(0, 100) - 30), z);
            // Coins are placed at once but wait for their wave, so they start transparent.
            Node_Color::SetFade(coin, 0.0f);
            // acNum counts coins across all showers, the slot's counter only its own, and flying_
            // lets finishShowers find the coins still out.
            acNum += 1;
            showers_[slot].coins += 1;
            flying_.push_back(coin);
            // Wave w starts at w * 0.04, so the last of the ten starts at 0.36 and its coins land
            // by about 0.86.
            double d = w * kWaveStep;
            double t = Math::Random(0.1, 0.5);
            float tx = static_cast<float>(Math::Random(0, 200) - 100);
            float ty = static_cast<float>(900 - Math::Random(0, 100));
            // Three sequences run side by side on one coin. The fade begins 0.05 after the
            // movement, while spin and move share the delay d and the duration t, so the coin
            // turns for exactly as long as it flies.
            coin->Sequence({Tweener_Delay::Delay(coin, d + 0.05), Tweener_Color::Fade(coin, 0.1, 1.0f)});
            coin->Sequence(
                {Tweener_Delay::Delay(coin, d), Tweener_Rotate::RotateBy(coin, t, 0.0f, 720.0f, 0.0f)});
            // Finish comes after the move in the same sequence, so it fires on landing. It carries
            // the slot's index rather than a reference, because showers_ may reallocate before
            // then.
            coin->Sequence({Tweener_Delay::Delay(coin, d), Tweener_Move::Move(coin, t, tx, ty, 0.0f),
                            Tweener_Misc::Finish(coin, [this, coin, slot, generation] {
                                coinArrived(coin, slot, generation);
                            })});
        }
    }
    // If the pool gave no coin at all, no landing will ever run the action, so it runs here.
    if (showers_[slot].coins == 0) {
        auto done = std::move(showers_[slot].action);
        showers_[slot].action = nullptr;
        if (done) done();
    }
}

void DisplayCurrency::coinArrived(Node* coin, size_t slot, uint32_t generation) {
    acNum -= 1;
    // Taken off the list before it goes back to the pool, so finishShowers cannot return the same
    // coin twice.
    std::erase(flying_, coin);
    coin->Destroy(true);
    // The totals above are settled for any coin, but one from an earlier use of the slot must not
    // count down the newer shower.
    if (slot >= showers_.size() || showers_[slot].generation != generation) return;
    Shower& shower = showers_[slot];
    if (--shower.coins > 0) return;
    auto done = std::move(shower.action);
    // A moved-from std::function has an unspecified value, and the slot search tests for an empty
    // one, so it is cleared explicitly.
    shower.action = nullptr;
    // The call comes last because the action may start another shower, which can reuse this slot
    // or reallocate showers_ and leave the reference dangling.
    if (done) done();
}

void DisplayCurrency::finishShowers() {
    // Hidden mid-shower: the coins go back to their pool and every waiting caller still hears
    // that its shower ended.
    std::vector<Node*> coins;
    // Swapping the list out leaves flying_ empty while coins are destroyed, so nothing that
    // touches flying_ meanwhile disturbs this loop.
    coins.swap(flying_);
    for (Node* coin : coins) coin->Destroy(true);
    acNum = 0;
    for (Shower& shower : showers_) {
        shower.coins = 0;
        auto done = std::move(shower.action);
        shower.action = nullptr;
        if (done) done();
    }
}

DisplayCurrency* DisplayCurrency::Build(platform::Object* parent) {
    using namespace Ui;
    platform::Object* o = UiFactory::MakeRect(parent, "DisplayCurrency", {});
    o->getComponent<platform::RectTransform>()->stretch();

    // Level: a star with the level on it and the experience bar beside it.
    Node* lv = UiFactory::MakeGroup(o, "Lv", kLvPlace);
    platform::Object* lvo = &lv->object();
    // The bar is 224 wide around x 48, from -64 to 160, and the star covers -160 to -44. The 20
    // they overlap hides any gap between them.
    UiProgressBar* bar = UiFactory::MakeProgress(
        lvo, {"Exp",
              0.2f,
              UiStyle::progressBack,
              UiStyle::progressFill,
              {{0.5f, 0.5f}, {kStarSize / 2 - 10.0f, 0}, {kLvPlace.size.x - kStarSize + 20.0f, 40.0f}}});
    UiFactory::MakeIcon(lvo,
                        {"Star",
                         "UI/star",
                         UiStyle::white,
                         {{0.5f, 0.5f}, {-kLvPlace.size.x / 2 + kStarSize / 2, 0}, {kStarSize, kStarSize}}});
    LabelDesc lvText;
    lvText.name = "Level";
    lvText.text = "1";
    lvText.color = UiStyle::white;
    lvText.outline = true;
    lvText.place = {{0.5f, 0.5f}, {-kLvPlace.size.x / 2 + kStarSize / 2, -4.0f}, {kStarSize - 30.0f, 60.0f}};
    Entities::Text* txtLv = UiFactory::MakeLabel(lvo, lvText);
    if (txtLv->components.text) txtLv->components.text->bold = true;

    // Gold, with the rate below it.
    Node* gold = UiFactory::MakeGroup(o, "Gold", kGoldPlace);
    // Centred 55 below the group's top, the pill ends up at the height of the diamond pill, which
    // is centred in a group 110 high.
    UiCurrencyPill* goldPill = UiFactory::MakePill(
        &gold->object(), {"Amount",
                          UiStyle::coin,
                          "0",
                          {{0.5f, 1.0f}, {0, -kDiamondPlace.size.y / 2}, {kGoldPlace.size.x, kPillHeight}}});
    LabelDesc rate;
    rate.name = "Profit";
    rate.size = TextSize::Caption;
    rate.color = UiStyle::gold;
    rate.outline = true;
    // The rate's centre lies 121 below the group's top, so it begins at 99, just under the pill's
    // lower edge at 95.
    rate.place = {
        {0.5f, 1.0f}, {20.0f, -kDiamondPlace.size.y / 2 - 66.0f}, {kGoldPlace.size.x - 60.0f, 44.0f}};
    Entities::Text* txtProfit = UiFactory::MakeLabel(&gold->object(), rate);

    Node* diamond = UiFactory::MakeGroup(o, "Diamond", kDiamondPlace);
    UiCurrencyPill* diamondPill = UiFactory::MakePill(
        &diamond->object(),
        {"Amount", UiStyle::diamond, "0", {{0.5f, 0.5f}, {}, {kDiamondPlace.size.x, kPillHeight}}});

    Node* big = UiFactory::MakeStretch(o, "BigBall");
    Node* eff = UiFactory::MakeStretch(o, "Eff");
    platform::Object* pools = parent->engine().createObject("Pools", o);
    Pool* coins = makePool(pools, "Gold", UiStyle::coin);
    Pool* gems = makePool(pools, "Diamond", UiStyle::diamond);
    auto& sound = o->addComponent<platform::AudioSource>();
    sound.clip = UiStyle::coinSound;

    auto& display = o->addComponent<DisplayCurrency>();
    display.CacheComponents();
    display.nodeLv = lv;
    display.txtLv = txtLv;
    // The fill image is stored, not the whole bar, because fillExp sets its progress directly.
    display.nodeLvProgress = bar->fill;
    display.nodeGold = gold;
    display.txtGold = goldPill->amount;
    display.txtProfit = txtProfit;
    display.nodeDiamond = diamond;
    display.txtDiamond = diamondPill->amount;
    display.nodeEff = eff;
    display.nodeBigBall = big;
    display.poolImgGold = coins;
    display.poolImgDiamond = gems;
    display.audioCoinIn = &sound;
    return &display;
}

}  // namespace Kestrow::Application::Misc
