#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

/// The HUD's level numbers and controls: the start fade, kills and the kill cash they earn, the
/// result texts, the doubled kill cash, automatic firing, and the hit-direction indicator.
class InGameProperties final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "InGameProperties";
    static void describe(ClassBuilder<InGameProperties>& c);

    /// The InGameProperties of the loaded scenes, looked up at every access; null without a HUD.
    static InGameProperties* Instance();

    /// Counts one kill (and a body-shot kill in the profile when the last hit struck the body).
    void BodyShotEvent();
    /// Fills the result texts and pays the kill cash, once a load of the level.
    void Stats();
    void StatsValueNull();
    /// Asks for a rewarded video that doubles the kill cash.
    void GetDoubleCash();
    /// Pays the doubled kill cash after a rewarded video.
    void GetDoubleReward();
    /// Switches automatic firing on (the names are the other way round on purpose: the buttons
    /// show the state you switch to).
    void AutoShoot_Off();
    /// Switches automatic firing off.
    void AutoShoot_On();
    void AutoshootStatus();
    /// Points the indicator at `attacker` and shows it for a while.
    void IndicatorArrow(ObjectRef attacker);
    /// Shows the indicator for 2 s from the next frame.
    void IndicatorCoroutine();
    void ScreenFadeIn();
    /// The signed angle in degrees from the player's facing to where `incomingDir` came from.
    float GetHitAngle(const Vec3& incomingDir) const;

    /// The cash reward of campaign level `level` (1-based); 0, with a logged error, for a level
    /// the table does not hold.
    int levelReward(int level) const;
    /// What last hurt the player; the indicator follows it.
    void setOtherTransform(ObjectRef source) { otherTransform = source; }
    /// What the indicator follows now.
    ObjectRef indicatorSource() const { return otherTransform; }

    bool isbodyShot = true;

protected:
    void start() override;
    void update() override;

private:
    Routine fadeSequence();
    Routine indicatorSequence();
    void setText(std::size_t rewardIndex, int value);

    static BehaviourRef<InGameProperties> LocalInstance;

    ObjectRef screenFade;
    ObjectRef indicator;
    ObjectRef otherTransform;
    ObjectRef player;
    bool useDirection = false;
    ObjectRef autoShootOn;
    ObjectRef autoShootOff;
    ObjectRef fireButton;
    ObjectRef LeftfireButton;
    std::vector<BehaviourRef<UiText>> killReward;
    std::vector<int> levelsReward;
    BehaviourRef<UiText> currentKill;
    int bodyShotCash = 0;
    int bodyShotIndex = 0;
    int doubleReward = 0;
    bool killCashPaid = false;
};

}  // namespace sl
