#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"

namespace Kestrow::Application {

class AdsAdapter;

// The facade through which screens ask for rewarded videos, the promotional view, the rating
// dialog and analytics. A component of the root object; `ads` is set by the root.
class AdsManager : public platform::Component {
public:
    // Preference keys.
    static constexpr const char* kUserNameKey = "ks.userName";
    static constexpr const char* kSocialPageUrlKey = "ks.socialPageUrl";
    // The social page opened by OpenFacebook unless the preference above names another.
    static constexpr const char* kDefaultSocialPageUrl = "https://www.facebook.com/rollmergegame";
    // The generated user name starts with this word.
    static constexpr const char* kUserNamePrefix = "roller";

    bool hasShowMg = false;
    bool hasInit = false;
    AdsAdapter* ads = nullptr;
    std::string userName;

    // Once, by the root at start-up.
    void Init();
    void InitAd();

    // callback(true) means "reward the player".
    void ShowRewardedVideo(std::function<void(bool)> callback);
    bool IsReadyRewardedVideo() const { return true; }
    void ShowInterstitial(const std::function<void(bool)>& callback);
    void ShowFailInterstitial(const std::function<void(bool)>& callback);
    void FillInterstitialAd() {}
    void ShowBanner() {}
    void HideBanner() {}
    void ShowDLVideo(int x, int y);
    void HideDLVideo();
    void ShowMoreGame() { hasShowMg = true; }
    bool HasShowMoreGame() const { return hasShowMg; }
    void Rate();
    void ShowAppRate();
    void OpenFacebook();
    void ShowLeaderboard() {}
    void UploadScore(int /*index*/, int /*score*/) {}
    void OpenApplication(const std::string& /*id*/, const std::string& /*bundle*/) {}
    void AfEvent(const std::string& /*key*/, const std::string& /*label*/) {}
    int GetRank() const { return 100; }
    void AfStartLevel(int level, int count);
    void AfFailLevel(int level, int count);
    void AfPassLevel(int level, int count);
    void HighestLevel(int lv);
    void HighestScore(int score);

    // The name made for a new player at local time `now` (Times seconds).
    static std::string MakeUserName(int64_t now);
};

}  // namespace Kestrow::Application
