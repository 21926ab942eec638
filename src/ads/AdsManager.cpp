/*
 * Forwards screens' requests to the adapter, when one is set, and level results to the platform's
 * analytics. Init settles the player's stored name, then InitAd starts the adapter and analytics,
 * so it comes before any video request. Interstitial requests never reach the adapter and are
 * answered at once.
 */
#include "ads/AdsManager.h"

#include <chrono>

#include "ads/AdsAdapter.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "platform/Log.h"
#include "platform/ads/AdServices.h"

namespace Kestrow::Application {

// Joins year, day of year, hour, minute and second without padding: 2682123 is 1 February 1970,
// 01:02:03, day 32, and gives "roller197032123".
std::string AdsManager::MakeUserName(int64_t now) {
    using namespace std::chrono;
    // Times seconds already count the local wall clock, so a plain calendar split gives local time.
    sys_seconds t{seconds{now}};
    sys_days day = floor<days>(t);
    year_month_day ymd{day};
    // Days since 1 January plus one, so 1 January is day 1.
    int dayOfYear = (day - sys_days{ymd.year() / January / 1}).count() + 1;
    hh_mm_ss hms{t - day};
    return std::string(kUserNamePrefix) + std::to_string(static_cast<int>(ymd.year())) +
           std::to_string(dayOfYear) + std::to_string(hms.hours().count()) +
           std::to_string(hms.minutes().count()) + std::to_string(hms.seconds().count());
}

void AdsManager::Init() {
    hasInit = false;
    if (Storage::HasKey(kUserNameKey)) {
        userName = Storage::GetString(kUserNameKey);
    } else {
        userName = MakeUserName(Times::Now());
        // Saved at once, so the next start finds the key and keeps the same name.
        Storage::SetString(kUserNameKey, userName);
        Storage::Save();
    }
    InitAd();
}

void AdsManager::InitAd() {
    hasInit = true;
    if (ads) {
        ads->Init();
        // Must follow Init: InitVideoAd does nothing until the adapter has a network.
        ads->InitVideoAd();
    } else {
        LOG_WARN("ads: AdsManager has no adapter; videos answer false");
    }
    platform::analytics().init();
}

void AdsManager::ShowRewardedVideo(std::function<void(bool)> callback) {
    if (!ads) {
        // Answered even with no adapter, so the caller is not left waiting.
        if (callback) callback(false);
        return;
    }
    ads->ShowVideoAd(std::move(callback));
}

void AdsManager::ShowInterstitial(const std::function<void(bool)>& callback) {
    if (callback) callback(true);
}

void AdsManager::ShowFailInterstitial(const std::function<void(bool)>& callback) {
    if (callback) callback(true);
}

void AdsManager::ShowDLVideo(int x, int y) {
    if (ads) ads->ShowDLVideo(x, y);
}

void AdsManager::HideDLVideo() {
    if (ads) ads->HideDLVideo();
}

void AdsManager::Rate() {
    if (ads) ads->ShowRatingDialog();
}

void AdsManager::ShowAppRate() {
    Rate();
}

void AdsManager::OpenFacebook() {
    std::string url = Storage::GetString(kSocialPageUrlKey, kDefaultSocialPageUrl);
    // A stored but empty address also falls back to the default.
    if (url.empty()) url = kDefaultSocialPageUrl;
    if (ads) ads->OpenUrl(url);
}

void AdsManager::AfStartLevel(int level, int /*count*/) {
    platform::analytics().levelStart(level);
}

void AdsManager::AfFailLevel(int level, int /*count*/) {
    platform::analytics().levelFail(level, 100);
}

void AdsManager::AfPassLevel(int level, int /*count*/) {
    // A pass is sent as two events carrying the same level.
    platform::analytics().levelComplete(level, 100);
    platform::analytics().highestLevel(level);
}

void AdsManager::HighestLevel(int lv) {
    platform::analytics().highestLevel(lv);
}

void AdsManager::HighestScore(int score) {
    platform::analytics().highestScore(score);
}

}  // namespace Kestrow::Application
