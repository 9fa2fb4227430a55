/*
 * Runs one gameplay level from its start to its result. start reads the level number from the
 * profile, places the player and sets up the HUD; GameComplete and GameFail record the result and
 * start a routine that shows the matching panel after two waits. Panels are switched through
 * EnableReference, and the time scale goes to 0 under a result or pause panel. Restart, Home and
 * Next leave by loading a scene, with the profile carrying level and progress across, so the next
 * start must set the clock running again.
 */
#include "flow/GameManager.hpp"

#include "flow/ApplicationController.hpp"
#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "modes/InGameProperties.hpp"
#include "modes/LevelsController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneInstance.hpp"
#include "platform/os/Links.hpp"
#include "player/playercontroller.hpp"
#include "player/playerrotate.hpp"
#include "services/AdsCall.hpp"
#include "services/Analyticsmanager.hpp"

namespace sl {
namespace {

// The level whose next-level control the HUD has always hidden.
constexpr int kLastLevel = 15;
// "SelectedLevel" follows progress only below this level.
constexpr int kSelectedLevelLimit = 20;
// HUD panels of `Reference`.
constexpr int kPlayPanel = 0;
constexpr int kPausePanel = 1;
constexpr int kCompletePanel = 2;
constexpr int kFailPanel = 3;
// Sounds of `clips`.
constexpr int kClickClip = 0;
constexpr int kResultClip = 2;
// The popup counter's value that shows the popup at the end of a level.
constexpr int kPopupDue = 2;

// The mode as the level events name it.
const char* analyticsModeName() {
    // Multiplayer is reported as "TeamDeath"; Campaign leaves the switch and shares the final
    // return with any value outside the enumeration.
    switch (ApplicationController::modeTypes) {
        case GameTypes::Multiplayer: return ApplicationController::TeamDeath;
        case GameTypes::Sniper: return ApplicationController::Sniper;
        case GameTypes::Zombie: return ApplicationController::Zombie;
        case GameTypes::Campaign: break;
    }
    return ApplicationController::Campaign;
}

// A level's start and result go to the analytics only while a manager runs.
void sendLevelEvent(void (Analyticsmanager::*event)(const std::string&, int), int level) {
    // The event is a pointer to a member function, so one null check serves start, completion and
    // failure alike.
    if (Analyticsmanager* analytics = Analyticsmanager::instance.get()) (analytics->*event)(analyticsModeName(), level);
}

}  // namespace

BehaviourRef<GameManager> GameManager::LocalInstance;

void GameManager::describe(ClassBuilder<GameManager>& c) {
    c.field("environment", &GameManager::environment);
    // At least four panels, indexes 0 to 3, so the fixed panel constants, such as kPausePanel in
    // pausePanelShown, stay within the list.
    c.field("Reference", &GameManager::Reference, {.minCount = 4});
    c.field("loadingPanel", &GameManager::loadingPanel);
    c.field("inAppPopup", &GameManager::inAppPopup);
    c.field("nextState", &GameManager::nextState);
    c.field("Senstivity", &GameManager::Senstivity);
    c.runtime("currentLevel", &GameManager::currentLevel);
    c.runtime("selectedLevel", &GameManager::selectedLevel);
    c.field("levelNumber", &GameManager::levelNumber);
    c.field("totalKill", &GameManager::totalKill);
    c.field("playerController", &GameManager::playerController);
    c.field("gameProperties", &GameManager::gameProperties);
    c.field("winEffect", &GameManager::winEffect);
    c.field("defeatEffect", &GameManager::defeatEffect);
    c.field("musicSource", &GameManager::musicSource);
    c.field("soundSource", &GameManager::soundSource);
    // Asks for 2 + 1 = 3 clips at least, so that index 2, the result sound, exists.
    c.field("clips", &GameManager::clips, {.minCount = kResultClip + 1});

    c.op("EnableReference", &GameManager::EnableReference);
    c.op("GameComplete", &GameManager::GameComplete);
    c.op("GameFail", &GameManager::GameFail);
    c.op("Pause", &GameManager::Pause);
    c.op("PauseStack", &GameManager::PauseStack);
    c.op("Resume", &GameManager::Resume);
    c.op("Restart", &GameManager::Restart);
    c.op("Home", &GameManager::Home);
    c.op("Next", &GameManager::Next);
    c.op("CompleteStack", &GameManager::CompleteStack);
    c.op("FailStack", &GameManager::FailStack);
    c.op("ChangeSenstivity", &GameManager::ChangeSenstivity);
    c.op("SoundAvailabilityCheck", &GameManager::SoundAvailabilityCheck);
    c.op("_audioClip", &GameManager::_audioClip);
    c.op("CustomLink", &GameManager::CustomLink);
}

GameManager* GameManager::Instance() {
    return sceneInstance(LocalInstance, InstanceLookup::EveryAccess);
}

void GameManager::start() {
    // A result panel or a pause may have left the clock stopped.
    engine().setTimeScale(1.0f);
    setActiveIfPresent(loadingPanel, false);
    setActiveIfPresent(inAppPopup, false);
    setActiveIfPresent(environment, true);

    currentLevel = profile::get(prefs(), profile::Level);
    sendLevelEvent(&Analyticsmanager::LevelStartEvent, currentLevel);
    LevelsController* levels = LevelsController::Instance();
    // Past the last record there is no level to go on to.
    const bool lastRecord = levels && levels->record(currentLevel) && !levels->record(currentLevel + 1);
    // With records for levels 1 to 10, level 10 hides the control because 11 has none, while an
    // unknown level 12 leaves it alone. Level 15 hides it whatever the records say.
    if (currentLevel == kLastLevel || lastRecord) setActiveIfPresent(nextState, false);

    placePlayer(levels);
    if (UiText* text = levelNumber.get()) text->setText(std::to_string(currentLevel));

    ChangeSenstivity();
    SoundAvailabilityCheck();
    if (AdsCall* ads = AdsCall::Instance()) {
        ads->ShowSmallBanner();
        ads->HideLargeBanner();
    }
}

void GameManager::placePlayer(LevelsController* levels) {
    if (!levels) return;
    const Enemy* level = levels->record(currentLevel);
    // Called with null too when the level has no record, before the early return below.
    levels->showScenery(level);
    if (!level) {
        Log::warning("GameManager: no level record for level " + std::to_string(currentLevel) +
                     "; the practice range is played");
        return;
    }
    const GameObject* spawn = level->playerSpwanPosition.get();
    GameObject* player = playerController ? &playerController->gameObject() : nullptr;
    if (spawn && player) player->setPosition(spawn->position());
    if (playerrotate* look = playerrotate::Instance()) look->rotationX = level->playerRotationAngle;
    if (UiText* text = totalKill.get()) text->setText(std::to_string(level->enemiesType.size()));
}

// Hides every panel before checking the index, so a bad index leaves none shown and logs an error.
void GameManager::EnableReference(int index) {
    for (const ObjectRef& panel : Reference)
        setActiveIfPresent(panel, false);
    if (index < 0 || index >= static_cast<int>(Reference.size())) {
        Log::error("GameManager.EnableReference: no panel " + std::to_string(index));
        return;
    }
    setActiveIfPresent(Reference[static_cast<std::size_t>(index)], true);
}

bool GameManager::pausePanelShown() const {
    const GameObject* panel = Reference[kPausePanel].get();
    return panel && panel->activeSelf();
}

// Writes the reward and the progress to the profile at once, while the panel waits for Complete,
// so leaving the scene during the waits skips neither.
void GameManager::GameComplete() {
    if (InGameProperties* properties = InGameProperties::Instance())
        profile::add(prefs(), profile::Cash, properties->levelReward(currentLevel));
    startRoutine(Complete());
    setActiveIfPresent(winEffect, true);
    _audioClip(kResultClip);
    if (InGameProperties* properties = gameProperties.get()) properties->Stats();
    ShipmentStats();
    sendLevelEvent(&Analyticsmanager::LevelCompleteEvent, currentLevel);
}

void GameManager::ShipmentStats() {
    // With 3 unlocked, finishing level 5 stores 4, and finishing level 2 leaves 3. The value is
    // read again after the update, so SelectedLevel gets the new one.
    const int unlocked = profile::get(prefs(), profile::Unlock);
    // Progress rises by one level at a time, never straight to the level played.
    if (currentLevel > unlocked) profile::set(prefs(), profile::Unlock, unlocked + 1);
    selectedLevel = profile::get(prefs(), profile::Unlock);
    // At level 20 and above Unlock can still rise, but SelectedLevel keeps its last value.
    if (currentLevel < kSelectedLevelLimit) {
        profile::set(prefs(), profile::SelectedLevel, selectedLevel);
        Log::debug("Selected Level " + std::to_string(selectedLevel));
    }
}

// Shows the completion panel after two waits of 1.0 with the interstitial between them. The time
// scale is set to 0 only after the waits and once the effect is hidden.
Routine GameManager::Complete() {
    co_await wait(1.0);
    showInterstitial();
    co_await wait(1.0);
    if (profile::get(prefs(), profile::InPopupShow) == kPopupDue) setActiveIfPresent(inAppPopup, true);
    EnableReference(kCompletePanel);
    setActiveIfPresent(winEffect, false);
    engine().setTimeScale(0.0f);
    showBanners();
}

void GameManager::GameFail() {
    setActiveIfPresent(defeatEffect, true);
    _audioClip(kResultClip);
    startRoutine(Fail());
    sendLevelEvent(&Analyticsmanager::LevelFailedEvent, currentLevel);
}

// Follows the steps of Complete, but calls Stats here, after the waits, where GameComplete calls
// it at once.
Routine GameManager::Fail() {
    co_await wait(1.0);
    showInterstitial();
    co_await wait(1.0);
    if (profile::get(prefs(), profile::InPopupShow) == kPopupDue) setActiveIfPresent(inAppPopup, true);
    EnableReference(kFailPanel);
    setActiveIfPresent(defeatEffect, false);
    if (InGameProperties* properties = gameProperties.get()) properties->Stats();
    engine().setTimeScale(0.0f);
    showBanners();
}

void GameManager::showInterstitial() {
    if (AdsCall* ads = AdsCall::Instance()) ads->ShowShuffle_AdmobInterstitial();
}

void GameManager::showBanners() {
    if (AdsCall* ads = AdsCall::Instance()) {
        ads->ShowSmallBanner();
        ads->ShowLargeBanner();
    }
}

void GameManager::hideBanners() {
    if (AdsCall* ads = AdsCall::Instance()) {
        ads->HideSmallBanner();
        ads->HideLargeBanner();
    }
}

// Unlike PauseStack, which only shows the panel and stops the clock, this also plays the click and
// asks for ads.
void GameManager::Pause() {
    _audioClip(kClickClip);
    EnableReference(kPausePanel);
    engine().setTimeScale(0.0f);
    // A paused game is not play: the banners and an interstitial may show.
    showBanners();
    showInterstitial();
}

void GameManager::PauseStack() {
    EnableReference(kPausePanel);
    engine().setTimeScale(0.0f);
}

// Undoes Pause or PauseStack: the clock goes back to 1, the play panel replaces the pause panel
// and both banners are hidden.
void GameManager::Resume() {
    _audioClip(kClickClip);
    engine().setTimeScale(1.0f);
    EnableReference(kPlayPanel);
    hideBanners();
}

void GameManager::showLoading() {
    setActiveIfPresent(loadingPanel, true);
}

void GameManager::Restart() {
    _audioClip(kClickClip);
    showLoading();
    // The profile's Level is left alone, so the reloaded scene starts the same level. A clock
    // stopped by a panel is set to 1 by the new manager's start, not here.
    engine().loadScene(engine().activeScene().name);
}

void GameManager::Home() {
    // Kept in the profile, so that it outlasts the change of scene.
    profile::set(prefs(), profile::LevelsPanel, "Open");
    _audioClip(kClickClip);
    showLoading();
    showInterstitial();
    engine().loadScene(kMenuScene);
}

void GameManager::Next() {
    _audioClip(kClickClip);
    showLoading();
    // Stored before the load because start reads it: from level 4, 5 is written and the gameplay
    // scene opens on it. It goes by the level just played, not by Unlock.
    profile::set(prefs(), profile::Level, currentLevel + 1);
    engine().loadScene(kGameplayScene);
}

// The end state of Complete without its waits, ads or popup.
void GameManager::CompleteStack() {
    EnableReference(kCompletePanel);
    setActiveIfPresent(winEffect, false);
    engine().setTimeScale(0.0f);
}

// The end state of Fail without its waits, ads or popup; Stats is still called.
void GameManager::FailStack() {
    EnableReference(kFailPanel);
    setActiveIfPresent(defeatEffect, false);
    if (InGameProperties* properties = gameProperties.get()) properties->Stats();
    engine().setTimeScale(0.0f);
}

void GameManager::ChangeSenstivity() {
    if (UiSlider* slider = Senstivity.get()) slider->setValue(profile::get(prefs(), profile::Senstivity));
}

// Switches the sources' whole objects, not their volume: a stored 0.5 turns one off just as 0
// does.
void GameManager::SoundAvailabilityCheck() {
    // Exactly 1 means on; an absent key reads 0, so both start off.
    if (AudioSource* music = musicSource.get())
        music->gameObject().setActive(profile::get(prefs(), profile::musicvolume) == 1.0f);
    if (AudioSource* sound = soundSource.get())
        sound->gameObject().setActive(profile::get(prefs(), profile::sfxvolume) == 1.0f);
}

// The index is checked because this is also registered as an op, so it need not be one of the
// constants above. With no sound source set, nothing plays and nothing is logged.
void GameManager::_audioClip(int index) {
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        Log::error("GameManager._audioClip: no clip " + std::to_string(index));
        return;
    }
    if (AudioSource* sound = soundSource.get()) sound->playOneShot(clips[static_cast<std::size_t>(index)]);
}

void GameManager::CustomLink(const std::string& link) {
    Links::open(link);
}

}  // namespace sl
