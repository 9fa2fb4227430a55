#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneInstance.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

/// Runs the menu scene: switches its panels, shows the cash, asks for the player's name on first
/// use, switches music and sound effects, opens the levels the player has earned and loads a
/// scene behind a loading panel with a percentage and a bar.
class MenuManager final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "MenuManager";
    static void describe(ClassBuilder<MenuManager>& c);

    /// The menu's instance, set when it is created; null once the menu scene is gone.
    static MenuManager* Instance() { return sceneInstance(instance_, InstanceLookup::SetWhenCreated); }

    /// Shows panel `index` alone (with the popup counter's side effect when entering panel 1).
    void EnablePanel(int index);
    void DisableAllPanels();
    /// Asks whether to quit (the panel `_Back` opens), remembering the panel shown for `Stay`.
    void _Back();
    /// Answers the quit question with no: back to the panel shown when `_Back` asked it.
    void Stay();
    void StoreOpen();
    void StoreClose();
    void QuitGame();
    void _audioClip(int index);
    void MusicVoluneOn();
    void MusicVoluneOff();
    void SfxVolumeOn();
    void SfxVolumeOff();
    void ChangeMusicVolume();
    void ChangeSFXVolume();
    void UnlockLevels();
    /// Chooses campaign level `index` and loads the gameplay scene.
    void LevelIndex(int index);
    /// Loads the scene with build index `sceneIndex` behind the loading panel.
    void LoadLevel(int sceneIndex);
    /// Stores the name of the control just clicked under "Mode".
    void SelectMode();
    void SubmitPlayerName();
    /// Shows an interstitial (when a facade exists).
    void ShowInterstatial();
    /// Asks for a rewarded video that pays free cash.
    void FreeCash();
    /// Adds `amount` to the cash and shows the new balance.
    void FreeCashReward(int amount);
    /// Shows a load's progress (0.9 means ready to switch) as a percentage and a bar fill.
    void showLoadingProgress(float progress);
    /// Shows the balance held in the profile; whoever spends or pays cash calls it.
    void showCash();

    int lastActivePanelNo = 0;
    bool freeCashOnReward = false;

protected:
    void awake() override;
    void start() override;

private:
    Routine loading(int sceneIndex);

    static BehaviourRef<MenuManager> instance_;

    std::vector<ObjectRef> Reference;
    BehaviourRef<UiText> Cash;
    ObjectRef SoundOn;
    ObjectRef SoundOff;
    ObjectRef MusicOn;
    ObjectRef MusicOff;
    BehaviourRef<AudioSource> MusicSource;
    BehaviourRef<AudioSource> SoundSource;
    std::vector<std::shared_ptr<const AudioClip>> clips;
    BehaviourRef<UiText> LoadingProgress;
    BehaviourRef<UiImage> LoadingBar;
    std::shared_ptr<AsyncLoad> async;
    int panelBeforeBack = 0;
    std::vector<BehaviourRef<UiButton>> levels;
    ObjectRef userNamePanel;
    BehaviourRef<UiInputField> playerNameInputField;
    BehaviourRef<UiText> playerNameTextView;
};

}  // namespace sl
