/*
 * Gives the rest of the game one place to ask for ads and to collect what a finished rewarded
 * video pays. Show requests go through `onlineAdapter`, which yields nothing when the device is
 * offline, so they then do nothing. The banner hide requests that reach the controller use
 * `adapter` and work offline too. Rewards run the other way: the screen that wants one raises its
 * own flag beforehand, and `OnCompleteRewarded` looks at those flags to decide whom to pay.
 */
#include "services/AdsCall.hpp"

#include "menus/ItemPurchasingHandler.hpp"
#include "menus/MenuManager.hpp"
#include "menus/SkinsHandler.hpp"
#include "menus/Weapon_Manager.hpp"
#include "modes/InGameProperties.hpp"
#include "modes/TeamDeathManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneInstance.hpp"
#include "platform/os/Reachability.hpp"
#include "services/AdsController.hpp"

namespace sl {
namespace {

// What the menu's free-cash video pays.
constexpr int kFreeCash = 50;

}  // namespace

BehaviourRef<AdsCall> AdsCall::instance_;

void AdsCall::describe(ClassBuilder<AdsCall>& c) {
    c.runtime("adsController", &AdsCall::adsController);
    c.op("ShowSmallBanner", &AdsCall::ShowSmallBanner);
    c.op("HideSmallBanner", &AdsCall::HideSmallBanner);
    c.op("ShowLargeBanner", &AdsCall::ShowLargeBanner);
    c.op("HideLargeBanner", &AdsCall::HideLargeBanner);
    c.op("ShowAdmobeInterstitialMainMenu", &AdsCall::ShowAdmobeInterstitialMainMenu);
    c.op("ShowAdmobeInterstitialAdGamePlay", &AdsCall::ShowAdmobeInterstitialAdGamePlay);
    c.op("ShowShuffle_AdmobInterstitial", &AdsCall::ShowShuffle_AdmobInterstitial);
    c.op("ShowVideoInterstitial", &AdsCall::ShowVideoInterstitial);
    c.op("ShowAdmob_VideoRewarded", &AdsCall::ShowAdmob_VideoRewarded);
    c.op("ShowSmallBanner2", &AdsCall::ShowSmallBanner2);
    c.op("HideSmallBanner2", &AdsCall::HideSmallBanner2);
    c.op("LoadNewLargeBanner", &AdsCall::LoadNewLargeBanner);
    c.op("ShowAppOpenAd", &AdsCall::ShowAppOpenAd);
    c.op("ShowAdmobRewardedAd", &AdsCall::ShowAdmobRewardedAd);
    c.op("ShowAdmobRewardedInterstitialAd", &AdsCall::ShowAdmobRewardedInterstitialAd);
    c.op("ShowVideoRewardedAd", &AdsCall::ShowVideoRewardedAd);
    c.op("OnCompleteRewarded", &AdsCall::OnCompleteRewarded);
}

AdsCall* AdsCall::Instance() {
    return sceneInstance(instance_, InstanceLookup::SetWhenCreated);
}

void AdsCall::awake() {
    instance_ = this;
}

void AdsCall::onDestroy() {
    // Clears the reference only if it still points here; a newer instance may have taken it over
    // in its own `awake`, and that one must stay registered.
    if (instance_.get() == this) instance_ = {};
}

void AdsCall::onEnable() {
    // Looks the controller up early; the result is not needed here, because `adapter` repeats the
    // lookup as long as the reference is empty.
    adapter();
}

AdsController* AdsCall::adapter() {
    // The cached reference is tested on each call, so a controller that did not exist at the first
    // request is picked up by a later one. Callers must still handle null.
    if (!adsController) adsController = AdsController::Instance();
    return adsController.get();
}

AdsController* AdsCall::onlineAdapter() {
    // Connectivity is checked on every call and before the lookup, so a request made offline is
    // dropped, not queued for later.
    if (!Reachability::online()) return nullptr;
    return adapter();
}

void AdsCall::ShowSmallBanner() {
    if (AdsController* a = onlineAdapter()) a->ShowTopCenterFirstBanner();
}

void AdsCall::HideSmallBanner() {
    // Skips the online check, so a banner already on screen can still be taken down after the
    // connection is lost.
    if (AdsController* a = adapter()) a->Hide_FirstSmallBanner();
}

void AdsCall::ShowLargeBanner() {
    if (AdsController* a = onlineAdapter()) a->Show_LargeBanner();
}

void AdsCall::HideLargeBanner() {
    if (AdsController* a = adapter()) a->Hide_LargeBanner();
}

void AdsCall::ShowAdmobeInterstitialMainMenu() {
    // This and the three interstitial requests below end in the same controller call; they differ
    // only in the name the caller uses.
    if (AdsController* a = onlineAdapter()) a->ShowInterstitial();
}

void AdsCall::ShowAdmobeInterstitialAdGamePlay() {
    if (AdsController* a = onlineAdapter()) a->ShowInterstitial();
}

void AdsCall::ShowShuffle_AdmobInterstitial() {
    if (AdsController* a = onlineAdapter()) a->ShowInterstitial();
}

void AdsCall::ShowVideoInterstitial() {
    if (AdsController* a = onlineAdapter()) a->ShowInterstitial();
}

void AdsCall::ShowAdmob_VideoRewarded() {
    if (AdsController* a = onlineAdapter()) a->ShowRewarded();
}

void AdsCall::ShowSmallBanner2() {
    onlineAdapter();
}

void AdsCall::HideSmallBanner2() {
    onlineAdapter();
}

void AdsCall::LoadNewLargeBanner() {
    onlineAdapter();
}

void AdsCall::ShowAppOpenAd() {
    onlineAdapter();
}

void AdsCall::ShowAdmobRewardedAd() {}

void AdsCall::ShowAdmobRewardedInterstitialAd() {}

void AdsCall::ShowVideoRewardedAd() {}

// The checks are independent, not alternatives: one completed video pays every receiver whose flag
// is up. Each receiver may be absent from the current scene, hence the null tests.
void AdsCall::OnCompleteRewarded() {
    if (MenuManager* menu = MenuManager::Instance(); menu && menu->freeCashOnReward) {
        // Lowered before paying, as with the flags below, so one request pays once: the first
        // completion gives 50, and a second finds the flag down and gives nothing until it is
        // raised again.
        menu->freeCashOnReward = false;
        menu->FreeCashReward(kFreeCash);
    }
    if (ItemPurchasingHandler* packs = ItemPurchasingHandler::Instance(); packs && packs->isGettingReward) {
        packs->isGettingReward = false;
        packs->OnRewardedAdComplete();
    }
    if (TeamDeathManager* match = TeamDeathManager::Instance(); match && match->tdmReward) {
        match->tdmReward = false;
        match->DoubleTDM_Reward();
    }
    // No flag here: in a scene with a HUD every completed video pays its double kill cash.
    if (InGameProperties* hud = engine().findFirst<InGameProperties>()) hud->GetDoubleReward();
    if (Weapon_Manager* shop = Weapon_Manager::Instance(); shop && shop->getFreeWeapon) {
        shop->getFreeWeapon = false;
        shop->GetForFreeWeapon();
    }
    // Found by a search of the engine on each completion, like the HUD above, so no reference is
    // kept between scenes.
    if (SkinsHandler* skins = engine().findFirst<SkinsHandler>(); skins && skins->siSkinsRewarded) {
        skins->siSkinsRewarded = false;
        skins->RewardedSkin();
    }
}

}  // namespace sl
