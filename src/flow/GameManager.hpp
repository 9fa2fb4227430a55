#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiSlider.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

class InGameProperties;
class LevelsController;
class playercontroller;

/// Runs one level of the gameplay scene: prepares it on the first frame, owns the HUD's panel
/// switch, pauses through the time scale, runs the level-complete and level-failed sequences and
/// leads to the menu, the next level or a restart.
class GameManager final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "GameManager";
    static void describe(ClassBuilder<GameManager>& c);

    /// The GameManager of the loaded scenes, looked up at every access; null when there is none.
    static GameManager* Instance();

    /// Deactivates every HUD panel, then activates panel `index`
    /// (0 play, 1 pause, 2 level complete, 3 level failed).
    void EnableReference(int index);
    /// True while the pause panel shows (the game paused, as opposed to frozen on a result).
    bool pausePanelShown() const;
    void GameComplete();
    void GameFail();
    void Pause();
    void PauseStack();
    void Resume();
    void Restart();
    void Home();
    void Next();
    void CompleteStack();
    void FailStack();
    void ChangeSenstivity();
    void SoundAvailabilityCheck();
    /// Plays `clips[index]` once on the sound source.
    void _audioClip(int index);
    void CustomLink(const std::string& link);

    int currentLevel = 0;
    /// Shown while a level's or a match's result sequence runs.
    ObjectRef winEffect;
    ObjectRef defeatEffect;

protected:
    void start() override;

private:
    Routine Complete();
    Routine Fail();
    void ShipmentStats();
    void showLoading();
    /// The facade's interstitial, and both banners shown or hidden, when a facade exists: the
    /// level's end, a pause and the way home stop play, so ads may show there.
    void showInterstitial();
    void showBanners();
    void hideBanners();
    /// Shows the scenery of the level and puts the player at its spawn point, facing its way;
    /// shows how many enemies it holds.
    void placePlayer(LevelsController* levels);

    static BehaviourRef<GameManager> LocalInstance;

    ObjectRef environment;
    std::vector<ObjectRef> Reference;
    ObjectRef loadingPanel;
    ObjectRef inAppPopup;
    ObjectRef nextState;
    BehaviourRef<UiSlider> Senstivity;
    int selectedLevel = 0;
    BehaviourRef<UiText> levelNumber;
    BehaviourRef<UiText> totalKill;
    BehaviourRef<playercontroller> playerController;
    BehaviourRef<InGameProperties> gameProperties;
    BehaviourRef<AudioSource> musicSource;
    BehaviourRef<AudioSource> soundSource;
    std::vector<std::shared_ptr<const AudioClip>> clips;
};

}  // namespace sl
