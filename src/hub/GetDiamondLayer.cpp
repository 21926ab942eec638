/*
 * Offers diamonds for a video. Show stores the amount, OnOpened prints it, and Video passes it to
 * the diamond popup, or straight to the manager when there is no such popup.
 */
#include "hub/GetDiamondLayer.h"

#include <string>

#include "ads/UMConstants.h"
#include "application/I18NManager.h"
#include "application/ui/CurrencyPromotion.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ads/AdServices.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

GetDiamondLayer* GetDiamondLayer::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeRect(parent, "GetDiamondLayer", {});
    o->getComponent<platform::RectTransform>()->stretch();
    auto& p = o->addComponent<GetDiamondLayer>();
    p.BuildGift(engine, I18NManager::Key("FREE DIAMONDS"), Ui::UiStyle::diamond, I18NManager::Key("FREE"),
                {});
    p.buttons.btnFree->AddClick([&p] { p.Video(); });
    return &p;
}

void GetDiamondLayer::Show(int diamonds) {
    // A negative count becomes 0. num is set before the popup opens because OnOpened reads it;
    // Popup::Show is named in full since Show(int) hides it.
    num = diamonds > 0 ? diamonds : 0;
    Popup::Show();
}

void GetDiamondLayer::OnOpened() {
    GiftPopup::OnOpened();
    platform::analytics().record(UMConstants::screenFlyDiamond, {{"value", 0}});
    if (texts.desc) texts.desc->SetText("+ " + std::to_string(num));
}

void GetDiamondLayer::Video() {
    VideoThen([this] {
        VideoEvent(UMConstants::getFlyDiamond);
        // The two paths exclude each other: the fallback adds and saves the diamonds itself, while
        // promotion is handed the amount and hides this layer through its callback.
        if (!promotion) {
            LOG_WARN("hub without its diamond popup: paying %d diamonds directly", num);
            if (ParkingManager::Instance) {
                ParkingManager::Instance->AddDiamond(num);
                ParkingManager::Instance->Save();
            }
            Hide();
            return;
        }
        promotion->Show(num, {}, [this] { Hide(); });
    });
}

}  // namespace Kestrow::Application
