#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "services/Ad_Ids.hpp"

namespace sl {

class AdMediation;

/// The adapter between the game and the ad-mediation SDK: one object for the whole run, kept
/// across scene loads. It initialises the SDK once (only when online), keeps one interstitial and
/// one rewarded video loaded or retrying, makes the two banners, shows ads on request and hands a
/// rewarded video's reward to the facade of the current scene.
class AdsController final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AdsController";
    static void describe(ClassBuilder<AdsController>& c);

    /// The one adapter; when none is recorded, the first in the loaded scenes, recorded and kept
    /// across loads from then on. Null when there is none.
    static AdsController* Instance();

    /// Shows the ready interstitial; nothing when none is ready (showing never loads).
    void ShowInterstitial();
    /// Shows the ready rewarded video; nothing when none is ready.
    void ShowRewarded();
    void ShowTopCenterFirstBanner();
    void Hide_FirstSmallBanner();
    void Show_LargeBanner();
    void Hide_LargeBanner();
    /// `ShowRewarded` when online; a fault inside is written to the log.
    void ShowRewardedAd(const std::string& product);
    /// Hands the SDK its key and user, asks it to initialise and sets up every ad kind.
    void Initialization();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    /// Passes a rewarded video's reward to the facade of the current scene.
    void OncompleteRewarded();

    /// The seconds of game time before the next load after `failures` failed loads in a row.
    static double retryDelay(int failures);

    bool showDebugs = false;
    int InterstitialIdretryAttempt = 0;
    int RewardedretryAttempt = 0;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    AdMediation* sdk() const;
    void OnInterstitialLoadedEvent(const std::string& adUnit);
    void OnInterstitialLoadFailedEvent(const std::string& adUnit);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnit);
    void OnInterstitialHiddenEvent(const std::string& adUnit);
    void OnRewardedAdLoadedEvent(const std::string& adUnit);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnit);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnit);
    void OnRewardedAdHiddenEvent(const std::string& adUnit);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnit);
    void OnMRecAdLoadedEvent(const std::string& adUnit);
    void OnMRecAdLoadFailedEvent(const std::string& adUnit);
    /// A handler that reaches this adapter only while it lives.
    template <class F>
    auto toThis(F handler);

    std::shared_ptr<const Ad_Ids> adIds;
    static BehaviourRef<AdsController> _instance;
};

}  // namespace sl
