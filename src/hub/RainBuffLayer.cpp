/*
 * Drives the popup that starts a rain, for free, for diamonds or for a video, and shows how long
 * the running one lasts. The derived class supplies the numbers and the effect through
 * BuffSeconds, BarSeconds, TimeLeft, UseCount and Use, while the layout, the checks and the timer
 * are shared here. Build must run first, since it makes the widgets; OnOpened then resets the
 * state, and Update redraws the time and bar when the shown value changes.
 */
#include "hub/RainBuffLayer.h"

#include <cstdio>

#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiVideoIcon.h"
#include "framework/Node_Progress.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

// The description goes in as a key and is localized by its label, while the button captions are
// translated once, here, and passed as finished text.
void RainBuffLayer::Build(platform::Engine& engine, std::string_view title, const char* icon,
                          std::string_view desc) {
    auto& i18n = I18NManager::Instance();
    platform::Object* root = BuildFrame(engine, {860, 900}, title);
    Ui::UiFactory::MakeIcon(root, {.name = "Glow",
                                   .sprite = Ui::UiStyle::glow,
                                   .color = Ui::UiStyle::gold,
                                   .place = {{0.5f, 0.5f}, {0, 250}, {300, 300}}});
    Ui::UiFactory::MakeIcon(root,
                            {.name = "Icon", .sprite = icon, .place = {{0.5f, 0.5f}, {0, 250}, {150, 150}}});
    Ui::UiFactory::MakeLabel(root, {.name = "Desc",
                                    .text = desc,
                                    .localize = true,
                                    .place = {{0.5f, 0.5f}, {0, -30}, {720, 120}}});
    platform::Object* back = Ui::UiFactory::MakeRect(root, "Bar", {0, 70}, {640, 50});
    bar_ = back;
    Ui::UiFactory::AddImage(back, "UI/progress_back").type = platform::ImageType::Sliced;
    platform::Object* fill = Ui::UiFactory::MakeFill(back, "Fill");
    auto& img = Ui::UiFactory::AddImage(fill, "UI/progress_fill");
    img.type = platform::ImageType::Filled;
    img.fillAmount = 0;
    // Node_Progress works on a Node, so the fill image gets one of its own.
    auto& fillNode = fill->addComponent<Node>();
    fillNode.autocreate = true;
    progress = &fillNode;
    texts.txtTime = Ui::UiFactory::MakeText(root, "Time", {0, 135}, {400, 70}, 52, "00:00");
    // The free button stands alone in the middle, where the other two would overlap it;
    // ShowButtons keeps the two sets apart.
    buttons.btnFree = Ui::UiFactory::MakePlainButton(root, "Free", {0, -200}, {420, 130}, "UI/button_green",
                                                     i18n.GetValue("FREE"));
    buttons.btnDiamond = Ui::UiFactory::MakePlainButton(root, "Diamond", {-190, -200}, {340, 130},
                                                        "UI/button_blue", std::to_string(kDiamondPrice));
    // The price beside its diamond, not over it.
    for (platform::Transform* part : buttons.btnDiamond->object().transform().children()) {
        auto* rt = part->object().getComponent<platform::RectTransform>();
        if (part->object().name() != "Caption" || !rt) continue;
        // Anchored to the button's centre first, so the offset and size below are measured from
        // there.
        rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->anchoredPosition = {30, 0};
        rt->sizeDelta = {200, 100};
    }
    Ui::UiFactory::MakeIcon(
        &buttons.btnDiamond->object(),
        {.name = "Icon", .sprite = Ui::UiStyle::diamond, .place = {{0.5f, 0.5f}, {-95, 0}, {80, 80}}});
    buttons.btnAd = Ui::UiFactory::MakePlainButton(root, "Video", {190, -200}, {340, 130}, "UI/button_green",
                                                   i18n.GetValue("FREE"));
    Ui::UiVideoIcon::Add(&buttons.btnAd->object());
    buttons.btnFree->AddClick([this] { UseFree(); });
    buttons.btnDiamond->AddClick([this] { UseDiamond(); });
    buttons.btnAd->AddClick([this] { UseVideo(); });
}

// A use count of zero or less offers the free button alone; from the first use on, the diamond and
// video buttons replace it.
void RainBuffLayer::ShowButtons() {
    const bool first = UseCount() <= 0;
    auto show = [](Node* n, bool on) {
        if (!n) return;
        if (on) {
            n->Create(true);
        } else {
            n->Destroy(true);
        }
    };
    show(buttons.btnFree, first);
    show(buttons.btnDiamond, !first);
    show(buttons.btnAd, !first);
}

void RainBuffLayer::OnOpened() {
    inVideo_ = false;
    // No real key is -2: a running rain gives 0 or more and a stopped one -1. The Update below
    // therefore redraws even if the time has not moved since the last opening.
    shownKey_ = -2;
    ShowButtons();
    Update();
}

void RainBuffLayer::UseFree() {
    if (inVideo_ || !ParkingManager::Instance) return;
    Use(BuffSeconds());
    // The use may have raised the count, so the free button is exchanged for the paid pair at
    // once.
    ShowButtons();
}

void RainBuffLayer::UseDiamond() {
    ParkingManager* mgr = ParkingManager::Instance;
    if (inVideo_ || !mgr) return;
    // The balance is checked before anything is taken; a player who is short gets the notice and
    // no rain starts.
    if (!mgr->CheckEnoughDiamond(kDiamondPrice)) {
        mgr->Notify(HubNotice::NOTENOUGHDIAMOND);
        return;
    }
    mgr->SubDiamond(kDiamondPrice);
    Use(BuffSeconds());
}

void RainBuffLayer::UseVideo() {
    if (inVideo_ || !ParkingManager::Instance) return;
    // Blocks all three ways to start a rain until the video reports back.
    inVideo_ = true;
    ShowVideo([this](bool ok) {
        inVideo_ = false;
        if (!ok) {
            // A failed video shakes the button and then closes the popup, without starting a rain.
            Shake(buttons.btnAd, [this] { Hide(); });
            return;
        }
        // The derived class's hook runs before the rain starts, and the video event is sent after
        // it.
        OnVideoUsed();
        Use(BuffSeconds());
        VideoEvent(VideoType());
    });
}

// Minutes and seconds are not padded, hundredths are: 65.0625 gives m 1, whole 5 and hundredths 6,
// so "1:5:06". Fractions are cut, not rounded.
void RainBuffLayer::FormatTime(float t, char* buf, int size) {
    if (t <= 0) {
        std::snprintf(buf, static_cast<size_t>(size), "00:00");
        return;
    }
    int m = static_cast<int>(t) / 60;
    float s = t - 60.0f * static_cast<float>(m);
    int whole = static_cast<int>(s);
    int hundredths = static_cast<int>((s - static_cast<float>(whole)) * 100.0f);
    std::snprintf(buf, static_cast<size_t>(size), hundredths < 10 ? "%d:%d:0%d" : "%d:%d:%d", m, whole,
                  hundredths);
}

void RainBuffLayer::Update() {
    if (!states.create || !ParkingManager::Instance || !ParkingManager::Instance->data) return;
    float t = TimeLeft();
    // Rebuild the label only when what it shows changes.
    int key = t <= 0 ? -1 : static_cast<int>(t * 100.0f);
    if (key == shownKey_) return;
    shownKey_ = key;
    char buf[32];
    FormatTime(t, buf, sizeof buf);
    if (texts.txtTime) texts.txtTime->SetValue(buf);
    // The bar is the share of BarSeconds left, 30 of 120 filling a quarter, so an override must
    // not return zero.
    if (progress) Node_Progress::SetProgress(progress, t <= 0 ? 0.0f : t / BarSeconds());
    // No rain running: no empty bar and no 00:00, the popup tells what a rain does.
    if (bar_) bar_->setActive(t > 0);
    if (texts.txtTime) texts.txtTime->object().setActive(t > 0);
}

}  // namespace Kestrow::Application
