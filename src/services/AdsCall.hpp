#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class AdsController;

/// The game's way to ads: one per scene, reached through `Instance`. Show requests go to the
/// adapter only while online; hides always do. Before each call it finds the adapter again when
/// its reference is lost. It pays a rewarded video's reward to every requester that asked for it.
class AdsCall final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AdsCall";
    static void describe(ClassBuilder<AdsCall>& c);

    /// The facade of the last scene that created one; null once that scene is gone.
    static AdsCall* Instance();

    void ShowSmallBanner();
    void HideSmallBanner();
    void ShowLargeBanner();
    void HideLargeBanner();
    void ShowAdmobeInterstitialMainMenu();
    void ShowAdmobeInterstitialAdGamePlay();
    void ShowShuffle_AdmobInterstitial();
    void ShowVideoInterstitial();
    void ShowAdmob_VideoRewarded();
    /// These only refresh the adapter reference (when online).
    void ShowSmallBanner2();
    void HideSmallBanner2();
    void LoadNewLargeBanner();
    void ShowAppOpenAd();
    /// These do nothing at all.
    void ShowAdmobRewardedAd();
    void ShowAdmobRewardedInterstitialAd();
    void ShowVideoRewardedAd();
    /// Pays a completed rewarded video: the menu's free cash, a coin pack's count of videos, the
    /// match's double reward, in the gameplay scene the HUD's double kill cash, then the shop's free
    /// weapon and skin, in that order.
    void OnCompleteRewarded();

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    /// The adapter, its reference refreshed first; null when there is none.
    AdsController* adapter();
    /// The adapter when online, else null.
    AdsController* onlineAdapter();

    static BehaviourRef<AdsCall> instance_;
    BehaviourRef<AdsController> adsController;
};

}  // namespace sl
