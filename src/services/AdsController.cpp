/*
 * Drives the mediation SDK for one adapter that outlives its scene. The first frame schedules the
 * initialisation, which sets up each ad format and starts the first interstitial and rewarded
 * loads. From then on the SDK's callbacks keep those two supplied: a failed load waits and tries
 * again, and an ad that was closed or could not be displayed is replaced by a new load. Show
 * requests only use what is already loaded. A reward travels from the SDK callback through
 * `OncompleteRewarded` to the facade that exists at that moment.
 */
#include "services/AdsController.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/ads/AdMediation.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/Reachability.hpp"
#include "services/AdsCall.hpp"

namespace sl {
namespace {

// `describe` and `invoke` share these constants, so the delayed calls use the very names their
// operations are registered under.
constexpr Message<> kInitialization{"Initialization"};
constexpr Message<> kLoadInterstitial{"LoadInterstitial"};
constexpr Message<> kLoadRewardedAd{"LoadRewardedAd"};
// Seconds of game time between the first frame and the initialisation.
constexpr double kInitialisationDelay = 0.5;
// The retry delay doubles up to 2 to this power.
constexpr int kLongestRetryPower = 6;
const Vec4 kTransparent{0.0f};

}  // namespace

BehaviourRef<AdsController> AdsController::_instance;

void AdsController::describe(ClassBuilder<AdsController>& c) {
    c.field("adIds", &AdsController::adIds);
    c.field("showDebugs", &AdsController::showDebugs);
    c.runtime("InterstitialIdretryAttempt", &AdsController::InterstitialIdretryAttempt);
    c.runtime("RewardedretryAttempt", &AdsController::RewardedretryAttempt);

    c.op("ShowInterstitial", &AdsController::ShowInterstitial);
    c.op("ShowRewarded", &AdsController::ShowRewarded);
    c.op("ShowTopCenterFirstBanner", &AdsController::ShowTopCenterFirstBanner);
    c.op("Hide_FirstSmallBanner", &AdsController::Hide_FirstSmallBanner);
    c.op("Show_LargeBanner", &AdsController::Show_LargeBanner);
    c.op("Hide_LargeBanner", &AdsController::Hide_LargeBanner);
    c.op("ShowRewardedAd", &AdsController::ShowRewardedAd);
    c.op(kInitialization, &AdsController::Initialization);
    c.op("InitializeInterstitialAds", &AdsController::InitializeInterstitialAds);
    c.op("InitializeRewardedAds", &AdsController::InitializeRewardedAds);
    c.op("InitializeBannerAds", &AdsController::InitializeBannerAds);
    c.op("InitializeMRecAds", &AdsController::InitializeMRecAds);
    c.op(kLoadInterstitial, &AdsController::LoadInterstitial);
    c.op(kLoadRewardedAd, &AdsController::LoadRewardedAd);
    c.op("OncompleteRewarded", &AdsController::OncompleteRewarded);
}

// A caller may arrive before the adapter's own `awake` has run; the search then records it early
// and `awake` accepts that record. With no record and no engine there is nothing to search, and
// the result is null.
AdsController* AdsController::Instance() {
    if (!_instance && Engine::exists()) {
        if (AdsController* found = Engine::current().findFirst<AdsController>()) {
            _instance = found;
            Engine::current().dontDestroyOnLoad(found->gameObject());
        }
    }
    return _instance.get();
}

// Three cases: with no record, this one becomes the adapter and survives loads; when `Instance`
// has already recorded this object, nothing is left to do; when the record is another object, the
// whole game object goes, not just this component.
void AdsController::awake() {
    if (!_instance) {
        _instance = this;
        engine().dontDestroyOnLoad(gameObject());
        return;
    }
    // The adapter of an earlier scene goes on; this copy came with a later scene.
    if (_instance.get() != this) engine().destroy(gameObject());
}

// A discarded copy can pass through here too; the comparison keeps it from wiping the record of
// the adapter that stays.
void AdsController::onDestroy() {
    // A later run (a new engine) must not find this one through a stale record.
    if (_instance.get() == this) _instance = {};
}

void AdsController::start() {
    // The delay below runs on game time, so a time scale left at zero would hold the
    // initialisation back.
    engine().setTimeScale(1.0f);
    // Offline now means no ads for this run: nothing is initialised later.
    if (Reachability::online()) invoke(kInitialization, kInitialisationDelay);
}

// The callers count the failure first, so the waits run 2, 4, 8, 16, 32 and 64 seconds and then
// stay at 64: failure 7 gives min(6, 7) = 6, and 2 to the power 6 is 64.
double AdsController::retryDelay(int failures) {
    return std::pow(2.0, std::min(kLongestRetryPower, failures));
}

// Asked of the engine at each use rather than stored. Callers must be ready for null, which means
// the run has no ad network.
AdMediation* AdsController::sdk() const {
    return engine().service<AdMediation>();
}

// The SDK holds these handlers beyond the call that sets them, so they capture a reference that
// can go empty instead of a raw `this`; an event that comes after the adapter's end is dropped.
// The return type is deduced from the body, so this definition has to stay above the setup methods
// that call it.
template <class F>
auto AdsController::toThis(F handler) {
    return [self = BehaviourRef<AdsController>(this), handler](const std::string& adUnit) {
        if (AdsController* adapter = self.get()) (adapter->*handler)(adUnit);
    };
}

void AdsController::Initialization() {
    AdMediation* mediation = sdk();
    if (!mediation || !adIds) {
        Log::warning("AdsController: no ad network or no ad ids; no ads this run");
        return;
    }
    // The key and the user id go in before `initialize`, so the SDK has both when it starts.
    mediation->setSdkKey(adIds->SdkKey);
    mediation->setUserId(adIds->UserId);
    // Nothing waits for the initialised callback: the loads below queue until it comes.
    mediation->initialize([] {});
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    InitializeMRecAds();
    if (showDebugs) Log::info("<color=green>Ads initialised</color>");
}

// The callbacks are set before the first load, so even an immediate result reaches them. The check
// for SDK and ids is repeated in each setup method because each is also registered as an operation
// and can be run without `Initialization`.
void AdsController::InitializeInterstitialAds() {
    if (!sdk() || !adIds) return;
    AdEvents events;
    events.loaded = toThis(&AdsController::OnInterstitialLoadedEvent);
    events.loadFailed = toThis(&AdsController::OnInterstitialLoadFailedEvent);
    events.displayFailed = toThis(&AdsController::OnInterstitialAdFailedToDisplayEvent);
    events.hidden = toThis(&AdsController::OnInterstitialHiddenEvent);
    // Displayed and clicked need nothing.
    sdk()->setEvents(AdFormat::Interstitial, std::move(events));
    LoadInterstitial();
}

// The same cycle as for interstitials with one more callback, the reward. It is separate from
// `hidden`: closing a video starts the next load but pays nothing by itself.
void AdsController::InitializeRewardedAds() {
    if (!sdk() || !adIds) return;
    AdEvents events;
    events.loaded = toThis(&AdsController::OnRewardedAdLoadedEvent);
    events.loadFailed = toThis(&AdsController::OnRewardedAdLoadFailedEvent);
    events.displayFailed = toThis(&AdsController::OnRewardedAdFailedToDisplayEvent);
    events.hidden = toThis(&AdsController::OnRewardedAdHiddenEvent);
    events.rewardReceived = toThis(&AdsController::OnRewardedAdReceivedRewardEvent);
    // Displayed, clicked and revenue paid need nothing.
    sdk()->setEvents(AdFormat::Rewarded, std::move(events));
    LoadRewardedAd();
}

// Creates the view under its ad unit id, the handle by which the show and hide methods address it
// later. Nothing here shows it.
void AdsController::InitializeBannerAds() {
    if (!sdk() || !adIds) return;
    sdk()->createAdView(AdFormat::Banner, adIds->BannerId, adIds->bannerPosition);
    sdk()->setAdViewBackground(adIds->BannerId, kTransparent);
    // No banner callback needs an answer.
    sdk()->setEvents(AdFormat::Banner, {});
}

// Unlike the two full-screen formats, this view gets no load call and no retry from the adapter;
// its callbacks only write to the log.
void AdsController::InitializeMRecAds() {
    if (!sdk() || !adIds) return;
    sdk()->createAdView(AdFormat::MRec, adIds->LargeBannerId, adIds->LargebannerPosition);
    AdEvents events;
    events.loaded = toThis(&AdsController::OnMRecAdLoadedEvent);
    events.loadFailed = toThis(&AdsController::OnMRecAdLoadFailedEvent);
    sdk()->setEvents(AdFormat::MRec, std::move(events));
}

// Serves as the first load, as the delayed retry, and as the refill after an ad closes or fails to
// display.
void AdsController::LoadInterstitial() {
    if (AdMediation* mediation = sdk(); mediation && adIds)
        mediation->load(AdFormat::Interstitial, adIds->interstitialId);
}

void AdsController::LoadRewardedAd() {
    if (AdMediation* mediation = sdk(); mediation && adIds) mediation->load(AdFormat::Rewarded, adIds->RewardedId);
}

// A request made while a load or a retry is pending is dropped, not queued: when that load
// succeeds, `OnInterstitialLoadedEvent` resets the counter and shows nothing.
void AdsController::ShowInterstitial() {
    AdMediation* mediation = sdk();
    if (mediation && adIds && mediation->isReady(AdFormat::Interstitial, adIds->interstitialId))
        mediation->show(AdFormat::Interstitial, adIds->interstitialId);
}

// Starting the video grants nothing; the reward waits for the SDK's own reward event.
void AdsController::ShowRewarded() {
    AdMediation* mediation = sdk();
    if (mediation && adIds && mediation->isReady(AdFormat::Rewarded, adIds->RewardedId))
        mediation->show(AdFormat::Rewarded, adIds->RewardedId);
}

void AdsController::ShowTopCenterFirstBanner() {
    if (AdMediation* mediation = sdk(); mediation && adIds) mediation->showAdView(adIds->BannerId);
}

void AdsController::Hide_FirstSmallBanner() {
    if (AdMediation* mediation = sdk(); mediation && adIds) mediation->hideAdView(adIds->BannerId);
}

void AdsController::Show_LargeBanner() {
    if (AdMediation* mediation = sdk(); mediation && adIds) mediation->showAdView(adIds->LargeBannerId);
}

void AdsController::Hide_LargeBanner() {
    if (AdMediation* mediation = sdk(); mediation && adIds) mediation->hideAdView(adIds->LargeBannerId);
}

void AdsController::ShowRewardedAd(const std::string& /*product*/) {
    if (!Reachability::online()) return;
    // `ShowRewarded` catches nothing itself. Exceptions derived from `std::exception` end here, so
    // the caller goes on as if no video had been ready.
    try {
        ShowRewarded();
    } catch (const std::exception& e) {
        Log::error(std::string("AdsController.ShowRewardedAd: ") + e.what());
    }
}

// The facade is looked up when the reward arrives, since it belongs to a scene while this adapter
// outlives scenes.
void AdsController::OncompleteRewarded() {
    if (AdsCall* facade = AdsCall::Instance()) facade->OnCompleteRewarded();
}

// A success ends the streak, so the next failure starts again at 2 seconds.
void AdsController::OnInterstitialLoadedEvent(const std::string& /*adUnit*/) {
    InterstitialIdretryAttempt = 0;
}

// The count rises before the delay is worked out, so the first failure waits 2 seconds and not 1.
// The number of tries has no limit; only the delay is capped.
void AdsController::OnInterstitialLoadFailedEvent(const std::string& /*adUnit*/) {
    ++InterstitialIdretryAttempt;
    invoke(kLoadInterstitial, retryDelay(InterstitialIdretryAttempt));
}

// A failed display is not a failed load, so the retry count stays as it is and the new load starts
// without a delay.
void AdsController::OnInterstitialAdFailedToDisplayEvent(const std::string& /*adUnit*/) {
    LoadInterstitial();
}

void AdsController::OnInterstitialHiddenEvent(const std::string& /*adUnit*/) {
    LoadInterstitial();
}

void AdsController::OnRewardedAdLoadedEvent(const std::string& /*adUnit*/) {
    RewardedretryAttempt = 0;
}

// Counted apart from the interstitial failures, so trouble with one format does not lengthen the
// waits of the other.
void AdsController::OnRewardedAdLoadFailedEvent(const std::string& /*adUnit*/) {
    ++RewardedretryAttempt;
    invoke(kLoadRewardedAd, retryDelay(RewardedretryAttempt));
}

void AdsController::OnRewardedAdFailedToDisplayEvent(const std::string& /*adUnit*/) {
    LoadRewardedAd();
}

void AdsController::OnRewardedAdHiddenEvent(const std::string& /*adUnit*/) {
    LoadRewardedAd();
}

void AdsController::OnRewardedAdReceivedRewardEvent(const std::string& /*adUnit*/) {
    OncompleteRewarded();
}

void AdsController::OnMRecAdLoadedEvent(const std::string& /*adUnit*/) {
    Log::debug("Mrec loaded success");
}

void AdsController::OnMRecAdLoadFailedEvent(const std::string& /*adUnit*/) {
    Log::debug("Mrec loaded failed");
}

}  // namespace sl
