/*
 * Keeps the HUD's kill count, works out the cash it earns and writes the result texts, while timed
 * routines run the start fade and the hit indicator. Each kill raises the count and recomputes the
 * kill cash; `Stats` later shows the result and credits it to the profile. The automatic firing
 * setting lives in the profile, and the buttons are switched to match it. For the indicator, a hit
 * stores its source, a routine shows the arrow, and `update` keeps turning it towards that source.
 */
#include "modes/InGameProperties.hpp"

#include <cmath>

#include "flow/GameManager.hpp"
#include "flow/ProfileKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneInstance.hpp"
#include "platform/ui/UiRawImage.hpp"
#include "services/AdsCall.hpp"

namespace sl {
namespace {

constexpr int kCashPerKill = 5;
constexpr double kFadeSeconds = 1.5;
constexpr double kIndicatorSeconds = 2.0;
// killReward texts.
constexpr std::size_t kTotalText = 0;
constexpr std::size_t kKillCashText = 1;
constexpr std::size_t kDoubleText = 2;

}  // namespace

BehaviourRef<InGameProperties> InGameProperties::LocalInstance;

void InGameProperties::describe(ClassBuilder<InGameProperties>& c) {
    c.field("screenFade", &InGameProperties::screenFade);
    c.field("indicator", &InGameProperties::indicator);
    c.runtime("otherTransform", &InGameProperties::otherTransform);
    c.field("player", &InGameProperties::player);
    c.field("useDirection", &InGameProperties::useDirection);
    c.field("autoShootOn", &InGameProperties::autoShootOn);
    c.field("autoShootOff", &InGameProperties::autoShootOff);
    c.field("fireButton", &InGameProperties::fireButton);
    c.field("LeftfireButton", &InGameProperties::LeftfireButton);
    // `setText` indexes this list without a bounds check, so all three text slots have to exist.
    c.field("killReward", &InGameProperties::killReward, {.minCount = kDoubleText + 1});
    c.field("levelsReward", &InGameProperties::levelsReward);
    c.field("currentKill", &InGameProperties::currentKill);
    c.field("isbodyShot", &InGameProperties::isbodyShot);
    c.runtime("bodyShotCash", &InGameProperties::bodyShotCash);
    c.runtime("bodyShotIndex", &InGameProperties::bodyShotIndex);
    c.runtime("doubleReward", &InGameProperties::doubleReward);
    c.runtime("killCashPaid", &InGameProperties::killCashPaid);

    c.op("BodyShotEvent", &InGameProperties::BodyShotEvent);
    c.op("Stats", &InGameProperties::Stats);
    c.op("StatsValueNull", &InGameProperties::StatsValueNull);
    c.op("GetDoubleCash", &InGameProperties::GetDoubleCash);
    c.op("GetDoubleReward", &InGameProperties::GetDoubleReward);
    c.op("AutoShoot_Off", &InGameProperties::AutoShoot_Off);
    c.op("AutoShoot_On", &InGameProperties::AutoShoot_On);
    c.op("AutoshootStatus", &InGameProperties::AutoshootStatus);
    c.op("IndicatorArrow", &InGameProperties::IndicatorArrow);
    c.op("IndicatorCoroutine", &InGameProperties::IndicatorCoroutine);
    c.op("ScreenFadeIn", &InGameProperties::ScreenFadeIn);
}

InGameProperties* InGameProperties::Instance() {
    return sceneInstance(LocalInstance, InstanceLookup::EveryAccess);
}

void InGameProperties::setText(std::size_t rewardIndex, int value) {
    // An empty slot is skipped, so a HUD may leave a text out as long as its place in the list
    // stays.
    if (UiText* text = killReward[rewardIndex].get()) text->setText(std::to_string(value));
}

void InGameProperties::start() {
    ScreenFadeIn();
    // Clears the numbers and the kill counter's text, but not the `killReward` texts; the kill
    // cash text is therefore set to 0 separately below.
    StatsValueNull();
    setActiveIfPresent(indicator, false);
    setText(kKillCashText, 0);
    // Asks whether the setting exists rather than reading it, because a stored 0 is the player's
    // choice while a missing one means automatic firing starts switched on.
    if (profile::exists(prefs(), profile::AutoShoot)) {
        AutoshootStatus();
    } else {
        profile::set(prefs(), profile::AutoShoot, 1);
        AutoShoot_Off();
    }
}

void InGameProperties::ScreenFadeIn() {
    startRoutine(fadeSequence());
}

Routine InGameProperties::fadeSequence() {
    setActiveIfPresent(screenFade, true);
    // The overlay clears over the wait, on the same clock, instead of cutting away at its end.
    if (GameObject* overlay = screenFade.get())
        if (UiRawImage* image = overlay->getComponent<UiRawImage>()) {
            // The first fade takes no time and makes the overlay opaque, so a repeated fade also
            // starts from full cover; the second clears it.
            image->fade(1.0f, 0.0f, false);
            image->fade(0.0f, static_cast<float>(kFadeSeconds), false);
        }
    co_await wait(kFadeSeconds);
    setActiveIfPresent(screenFade, false);
}

void InGameProperties::StatsValueNull() {
    bodyShotCash = 0;
    bodyShotIndex = 0;
    doubleReward = 0;
    if (UiText* text = currentKill.get()) text->setText("0");
}

void InGameProperties::BodyShotEvent() {
    // The flag decides only the profile's body-shot counter. Every kill counts for the cash,
    // whatever the flag says.
    if (isbodyShot) profile::add(prefs(), profile::BodyShot, 1);
    bodyShotIndex += 1;
    // Recomputed from the count instead of added up, so the two cannot drift apart: the third kill
    // gives 5 * 3 = 15.
    bodyShotCash = kCashPerKill * bodyShotIndex;
    setText(kKillCashText, bodyShotCash);
    if (UiText* text = currentKill.get()) text->setText(std::to_string(bodyShotIndex));
}

int InGameProperties::levelReward(int level) const {
    if (level < 1 || level > static_cast<int>(levelsReward.size())) {
        Log::error("InGameProperties: no reward for level " + std::to_string(level) + " (the table holds " +
                   std::to_string(levelsReward.size()) + " levels); paying 0");
        return 0;
    }
    // Levels count from 1 and the table from 0, so level 1 reads entry 0, and a table of 10
    // entries serves levels 1 to 10.
    return levelsReward[static_cast<std::size_t>(level - 1)];
}

void InGameProperties::Stats() {
    setText(kDoubleText, 2 * bodyShotCash);
    const GameManager* manager = GameManager::Instance();
    // After 4 kills the double text shows 40 and the total shows 20 plus the level's reward. That
    // reward is only displayed here; the credit below covers the kill cash alone. Without a
    // `GameManager` the total is just the kill cash.
    setText(kTotalText, bodyShotCash + (manager ? levelReward(manager->currentLevel) : 0));
    // The failed panel asks again at every return to it: the kill cash is paid once a level.
    if (killCashPaid) return;
    killCashPaid = true;
    profile::add(prefs(), profile::Cash, bodyShotCash);
}

void InGameProperties::GetDoubleCash() {
    // The facade's reward dispatch pays it when the video runs to its end.
    if (AdsCall* ads = AdsCall::Instance()) ads->ShowAdmob_VideoRewarded();
}

void InGameProperties::GetDoubleReward() {
    // Taken from the kill cash at this moment: 4 kills give 40, but after `StatsValueNull` it
    // would be 0.
    doubleReward = 2 * bodyShotCash;
    profile::add(prefs(), profile::Cash, doubleReward);
    setText(kTotalText, doubleReward);
}

void InGameProperties::AutoShoot_Off() {
    profile::set(prefs(), profile::AutoShoot, 1);
    setActiveIfPresent(autoShootOn, true);
    setActiveIfPresent(autoShootOff, false);
    setActiveIfPresent(fireButton, false);
    setActiveIfPresent(LeftfireButton, false);
}

void InGameProperties::AutoShoot_On() {
    profile::set(prefs(), profile::AutoShoot, 0);
    setActiveIfPresent(autoShootOn, false);
    setActiveIfPresent(autoShootOff, true);
    setActiveIfPresent(fireButton, true);
    setActiveIfPresent(LeftfireButton, true);
}

void InGameProperties::AutoshootStatus() {
    // Any value but 0 counts as on. The method called writes the setting back as 1 or 0 and sets
    // the buttons to match.
    if (profile::get(prefs(), profile::AutoShoot) != 0)
        AutoShoot_Off();
    else
        AutoShoot_On();
}

void InGameProperties::IndicatorArrow(ObjectRef attacker) {
    // `update` reads the source from here each frame, so a newer attacker takes over the arrow at
    // once.
    otherTransform = attacker;
    IndicatorCoroutine();
}

void InGameProperties::IndicatorCoroutine() {
    startRoutine(indicatorSequence());
}

Routine InGameProperties::indicatorSequence() {
    co_await nextFrame();
    setActiveIfPresent(indicator, true);
    co_await wait(kIndicatorSeconds);
    setActiveIfPresent(indicator, false);
}

float InGameProperties::GetHitAngle(const Vec3& incomingDir) const {
    const GameObject* p = player.get();
    if (!p) return 0.0f;
    Vec3 f = p->forward();
    // Height is dropped from both directions, leaving the angle on the ground plane; looking up or
    // down does not change it.
    f.y = 0.0f;
    // Reversed, so that it points back to where the hit came from.
    const Vec3 t{-incomingDir.x, 0.0f, -incomingDir.z};
    const float lengths = glm::length(f) * glm::length(t);
    // Nothing is left to compare when either direction is vertical or zero; 0 is returned instead
    // of dividing by zero.
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where `acos` gives NaN, hence the clamp. The
    // factor turns radians into degrees.
    const float a = std::acos(glm::clamp(glm::dot(f, t) / lengths, -1.0f, 1.0f)) * 57.29578f;
    // `acos` gives only 0 to 180, so the sign of the cross product picks the side. Facing +z with
    // the hit coming from +x, `t` is (1, 0, 0), the product is 1 and the result is +90; from -x it
    // is -90. Straight behind gives +180.
    return f.z * t.x - f.x * t.z >= 0.0f ? a : -a;
}

void InGameProperties::update() {
    const GameObject* source = otherTransform.get();
    GameObject* arrow = indicator.get();
    const GameObject* p = player.get();
    // Once the source is gone the arrow keeps its last angle.
    if (!source || !arrow || !p) return;
    Vec3 incoming;
    // With `useDirection` the source's own heading counts, wherever it is, as suits a bullet;
    // otherwise the line from the source to the player does.
    if (useDirection) {
        incoming = source->forward();
    } else {
        const Vec3 toPlayer = p->position() - source->position();
        // Normalizing a zero vector would divide by zero. When the two positions coincide, a zero
        // direction is passed on and `GetHitAngle` answers 0.
        incoming = glm::length(toPlayer) <= 1e-5f ? Vec3(0.0f) : glm::normalize(toPlayer);
    }
    arrow->setLocalRotation(quatFromEuler({0.0f, 0.0f, -GetHitAngle(incoming)}));
}

}  // namespace sl
