/*
 * Drives the menu screen. EnablePanel shows one entry of Reference at a time and records it in
 * lastActivePanelNo, which _Back and the coin-pack message panel use to return; the store, quit
 * question and loading paths all go through it. Volumes, player name, mode and level are written
 * to the profile as they are chosen, and start rebuilds the name, cash, sound state and open
 * levels from there. LevelIndex and LoadLevel hand over to the loading routine, which follows the
 * scene load frame by frame. The ads facade may be absent, so it is tested before each use.
 */
#include "menus/MenuManager.hpp"

#include <algorithm>
#include <cmath>

#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "menus/ItemPurchasingHandler.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/Application.hpp"
#include "platform/ui/UiSelectable.hpp"
#include "platform/ui/UiSystem.hpp"
#include "services/AdsCall.hpp"

namespace sl {
namespace {

// These are positions in Reference, so the scene has to list its panels in this order.
constexpr int kHomePanel = 0;
constexpr int kModePanel = 1;
constexpr int kLevelPanel = 2;
constexpr int kLoadingPanel = 3;
constexpr int kSettingsPanel = 4;
constexpr int kBackPanel = 5;
constexpr int kStorePanel = 6;
// The popup counter: entering the mode panel twice from elsewhere shows the popup once.
constexpr int kPopupDue = 2;
constexpr int kPopupShown = 3;
// A load reports 0.9 when all but the final switch is done; show that as complete.
constexpr float kLoadReadyProgress = 0.9f;

}  // namespace

BehaviourRef<MenuManager> MenuManager::instance_;

void MenuManager::describe(ClassBuilder<MenuManager>& c) {
    // The highest index is 6, so at least 7 panels are required. EnablePanel depends on this when
    // it reads the level panel without a bounds check of its own.
    c.field("Reference", &MenuManager::Reference, {.minCount = kStorePanel + 1});
    c.field("Cash", &MenuManager::Cash);
    c.field("SoundOn", &MenuManager::SoundOn);
    c.field("SoundOff", &MenuManager::SoundOff);
    c.field("MusicOn", &MenuManager::MusicOn);
    c.field("MusicOff", &MenuManager::MusicOff);
    c.field("MusicSource", &MenuManager::MusicSource);
    c.field("SoundSource", &MenuManager::SoundSource);
    c.field("clips", &MenuManager::clips, {.minCount = 1});
    c.field("LoadingProgress", &MenuManager::LoadingProgress);
    c.field("LoadingBar", &MenuManager::LoadingBar);
    c.field("levels", &MenuManager::levels);
    c.field("userNamePanel", &MenuManager::userNamePanel);
    c.field("playerNameInputField", &MenuManager::playerNameInputField);
    c.field("playerNameTextView", &MenuManager::playerNameTextView);
    c.runtime("lastActivePanelNo", &MenuManager::lastActivePanelNo);
    c.runtime("freeCashOnReward", &MenuManager::freeCashOnReward);
    c.runtime("panelBeforeBack", &MenuManager::panelBeforeBack);

    c.op("EnablePanel", &MenuManager::EnablePanel);
    c.op("DisableAllPanels", &MenuManager::DisableAllPanels);
    c.op("_Back", &MenuManager::_Back);
    c.op("Stay", &MenuManager::Stay);
    c.op("StoreOpen", &MenuManager::StoreOpen);
    c.op("StoreClose", &MenuManager::StoreClose);
    c.op("QuitGame", &MenuManager::QuitGame);
    c.op("_audioClip", &MenuManager::_audioClip);
    c.op("MusicVoluneOn", &MenuManager::MusicVoluneOn);
    c.op("MusicVoluneOff", &MenuManager::MusicVoluneOff);
    c.op("SfxVolumeOn", &MenuManager::SfxVolumeOn);
    c.op("SfxVolumeOff", &MenuManager::SfxVolumeOff);
    c.op("ChangeMusicVolume", &MenuManager::ChangeMusicVolume);
    c.op("ChangeSFXVolume", &MenuManager::ChangeSFXVolume);
    c.op("UnlockLevels", &MenuManager::UnlockLevels);
    c.op("LevelIndex", &MenuManager::LevelIndex);
    c.op("LoadLevel", &MenuManager::LoadLevel);
    c.op("SelectMode", &MenuManager::SelectMode);
    c.op("SubmitPlayerName", &MenuManager::SubmitPlayerName);
    c.op("FreeCash", &MenuManager::FreeCash);
    c.op("ShowInterstatial", &MenuManager::ShowInterstatial);
    c.op("FreeCashReward", &MenuManager::FreeCashReward);
}

void MenuManager::awake() {
    // Set in awake so that other behaviours, such as ItemPurchasingHandler, can find the menu from
    // their start.
    instance_ = this;
}

void MenuManager::showCash() {
    if (UiText* text = Cash.get()) text->setText(std::to_string(profile::get(prefs(), profile::Cash)));
}

void MenuManager::start() {
    // Time scale and cursor lock belong to the engine and not to the menu, so both are put into a
    // known state whatever ran before.
    engine().setTimeScale(1.0f);
    engine().input().setCursorLock(CursorLock::None);

    const std::string name = profile::get(prefs(), profile::PlayerName);
    // An empty stored name counts as no name yet and brings up the prompt.
    setActiveIfPresent(userNamePanel, name.empty());
    if (!name.empty())
        if (UiText* view = playerNameTextView.get()) view->setText(name);

    showCash();
    EnablePanel(kHomePanel);
    ChangeMusicVolume();
    ChangeSFXVolume();
    UnlockLevels();
    if (AdsCall* ads = AdsCall::Instance()) ads->ShowSmallBanner();
}

void MenuManager::EnablePanel(int index) {
    if (index < 0 || index >= static_cast<int>(Reference.size())) {
        Log::error("MenuManager.EnablePanel: no panel " + std::to_string(index));
        return;
    }
    // Read before DisableAllPanels below, which would hide the level panel and lose where the
    // player came from.
    const GameObject* levelPanel = Reference[kLevelPanel].get();
    const bool fromLevelPanel = levelPanel && levelPanel->activeSelf();
    AdsCall* ads = AdsCall::Instance();
    // Stepping back from the levels to the modes shows an interstitial and leaves the popup
    // counter alone.
    if (index == kModePanel && fromLevelPanel && ads) {
        ads->ShowShuffle_AdmobInterstitial();
        ads->ShowSmallBanner();
        ads->HideLargeBanner();
    }
    // Any other way into the mode panel moves the counter. From 1 the first entry stores 2, the
    // second opens the popup and stores 3, the third stores 2 again and the fourth opens it again,
    // so the popup comes on every second entry.
    if (index == kModePanel && !fromLevelPanel) {
        const int shown = profile::get(prefs(), profile::InPopupShow);
        if (shown == kPopupDue)
            if (ItemPurchasingHandler* packs = ItemPurchasingHandler::Instance()) packs->ShowInAppPopup();
        profile::set(prefs(), profile::InPopupShow, shown == kPopupDue ? kPopupShown : kPopupDue);
    }
    DisableAllPanels();
    if (ads && index == kHomePanel) ads->HideLargeBanner();
    if (ads && index == kSettingsPanel) {
        ads->ShowShuffle_AdmobInterstitial();
        ads->ShowLargeBanner();
    }
    // Stored for each panel shown, the loading panel and the quit question included.
    lastActivePanelNo = index;
    setActiveIfPresent(Reference[static_cast<std::size_t>(index)], true);
}

void MenuManager::DisableAllPanels() {
    for (const ObjectRef& panel : Reference)
        setActiveIfPresent(panel, false);
}

void MenuManager::_Back() {
    // Asked again on the question itself, it keeps the panel to return to.
    if (lastActivePanelNo != kBackPanel) panelBeforeBack = lastActivePanelNo;
    // Has to come after the line that saves panelBeforeBack, because EnablePanel overwrites
    // lastActivePanelNo with the question's own index.
    EnablePanel(kBackPanel);
    if (AdsCall* ads = AdsCall::Instance()) {
        ads->ShowVideoInterstitial();
        ads->ShowSmallBanner();
        ads->ShowLargeBanner();
    }
}

void MenuManager::Stay() {
    // The return is a full panel entry: going back to the settings asks for their interstitial
    // again, and going back to the mode panel moves the popup counter.
    EnablePanel(panelBeforeBack);
}

void MenuManager::StoreOpen() {
    EnablePanel(kStorePanel);
    if (AdsCall* ads = AdsCall::Instance()) {
        ads->ShowVideoInterstitial();
        ads->ShowSmallBanner();
    }
}

void MenuManager::StoreClose() {
    // The store closes to the home panel, whichever panel it was opened from.
    EnablePanel(kHomePanel);
    if (AdsCall* ads = AdsCall::Instance()) {
        ads->ShowSmallBanner();
        ads->HideLargeBanner();
    }
}

void MenuManager::ShowInterstatial() {
    if (AdsCall* ads = AdsCall::Instance()) ads->ShowShuffle_AdmobInterstitial();
}

void MenuManager::QuitGame() {
    Application::requestQuit();
}

void MenuManager::_audioClip(int index) {
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        Log::error("MenuManager._audioClip: no clip " + std::to_string(index));
        return;
    }
    if (AudioSource* sound = SoundSource.get()) sound->playOneShot(clips[static_cast<std::size_t>(index)]);
}

void MenuManager::MusicVoluneOn() {
    // Stores exactly 1, the one value ChangeMusicVolume accepts as on. The music is switched by
    // activating its whole object; the source's own volume is not touched.
    profile::set(prefs(), profile::musicvolume, 1.0f);
    setActiveIfPresent(MusicOn, true);
    setActiveIfPresent(MusicOff, false);
    if (AudioSource* music = MusicSource.get()) music->gameObject().setActive(true);
}

void MenuManager::MusicVoluneOff() {
    profile::set(prefs(), profile::musicvolume, 0.0f);
    setActiveIfPresent(MusicOn, false);
    setActiveIfPresent(MusicOff, true);
    if (AudioSource* music = MusicSource.get()) music->gameObject().setActive(false);
}

void MenuManager::SfxVolumeOn() {
    // ItemPurchasingHandler reads this value too, as the volume of its typing clicks.
    profile::set(prefs(), profile::sfxvolume, 1.0f);
    setActiveIfPresent(SoundOn, true);
    setActiveIfPresent(SoundOff, false);
    if (AudioSource* sound = SoundSource.get()) sound->gameObject().setActive(true);
}

void MenuManager::SfxVolumeOff() {
    profile::set(prefs(), profile::sfxvolume, 0.0f);
    setActiveIfPresent(SoundOn, false);
    setActiveIfPresent(SoundOff, true);
    if (AudioSource* sound = SoundSource.get()) sound->gameObject().setActive(false);
}

void MenuManager::ChangeMusicVolume() {
    // A profile without the setting starts with music on. A stored value between the two ends does
    // not survive: 0.5 is not 1, so the music goes off and 0 is written back.
    if (!profile::exists(prefs(), profile::musicvolume)) MusicVoluneOn();
    // Only exactly 1 is on.
    if (profile::get(prefs(), profile::musicvolume) == 1.0f)
        MusicVoluneOn();
    else
        MusicVoluneOff();
}

void MenuManager::ChangeSFXVolume() {
    // Here a missing value also starts as on, but a stored 0.5 is not 0, so it turns the sound on
    // and is written back as 1.
    if (!profile::exists(prefs(), profile::sfxvolume)) SfxVolumeOn();
    // Only exactly 0 is off: the two settings read their values differently on purpose.
    if (profile::get(prefs(), profile::sfxvolume) == 0.0f)
        SfxVolumeOff();
    else
        SfxVolumeOn();
}

void MenuManager::UnlockLevels() {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // With Unlock at 3, the buttons at indices 0 to 2 become usable. The others are skipped,
        // not locked, so they keep the state the scene gave them.
        if (static_cast<int>(i) >= profile::get(prefs(), profile::Unlock)) continue;
        if (UiButton* button = levels[i].get()) button->setInteractable(true);
    }
}

void MenuManager::LevelIndex(int index) {
    // Every level loads the same gameplay scene, so the choice is carried by this profile value
    // and must be written before the load starts.
    profile::set(prefs(), profile::Level, index);
    EnablePanel(kLoadingPanel);
    startRoutine(loading(kGameplayScene));
    Log::debug("Level No " + std::to_string(index));
    if (AdsCall* ads = AdsCall::Instance()) ads->ShowShuffle_AdmobInterstitial();
}

void MenuManager::LoadLevel(int sceneIndex) {
    // Unlike LevelIndex, this leaves the stored level as it is and takes the scene to load from
    // the caller.
    startRoutine(loading(sceneIndex));
}

Routine MenuManager::loading(int sceneIndex) {
    async = engine().loadSceneAsync(sceneIndex);
    EnablePanel(kLoadingPanel);
    // Giving up the frame on each pass lets the engine go on drawing, so the bar can move while
    // the scene loads.
    while (!async->isDone()) {
        showLoadingProgress(async->progress());
        co_await nextFrame();
    }
}

void MenuManager::showLoadingProgress(float progress) {
    // A progress of 0.45 shows as 50% and 0.9 as 100%; a final 1.0 would give about 1.11, which
    // the clamp holds at 1.
    const float shown = std::clamp(progress / kLoadReadyProgress, 0.0f, 1.0f);
    if (UiText* text = LoadingProgress.get())
        text->setText(std::to_string(static_cast<int>(std::lround(shown * 100.0f))) + "%");
    if (UiImage* bar = LoadingBar.get()) bar->setFillAmount(shown);
}

void MenuManager::SelectMode() {
    const UiSystem* ui = engine().service<UiSystem>();
    const UiSelectable* selected = ui ? ui->selected() : nullptr;
    if (!selected) {
        Log::warning("MenuManager.SelectMode: no control is selected");
        return;
    }
    // The mode is saved as the object name of the selected control, so renaming such an object in
    // the scene changes what is stored.
    const std::string& name = selected->gameObject().name();
    profile::set(prefs(), profile::Mode, name);
    Log::debug(name);
}

void MenuManager::SubmitPlayerName() {
    // An empty entry, or a missing input field, is stored as an empty name and still closes the
    // prompt; the next menu start then asks again.
    const std::string name = playerNameInputField ? playerNameInputField->text() : std::string();
    profile::set(prefs(), profile::PlayerName, name);
    setActiveIfPresent(userNamePanel, false);
    if (UiText* view = playerNameTextView.get()) view->setText(name);
}

void MenuManager::FreeCash() {
    AdsCall* ads = AdsCall::Instance();
    // Leaving before the flag is raised means no free cash stays pending when there is no facade
    // to show a video.
    if (!ads) return;
    // The facade's reward dispatch pays the free cash while this is set, even if this video fails.
    freeCashOnReward = true;
    ads->ShowAdmob_VideoRewarded();
}

void MenuManager::FreeCashReward(int amount) {
    profile::add(prefs(), profile::Cash, amount);
    // The label is filled from the profile after the addition, so it shows the stored balance and
    // not a separately kept sum.
    showCash();
}

}  // namespace sl
