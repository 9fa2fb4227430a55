/*
 * Connects the agent package to the game: agent events arrive here and are passed on to the
 * level's controller, the HUD or the player's body. Damage from bullets, strikes and blasts goes
 * through one helper, which ignores objects that are not the player.
 */
#include "modes/GameAgentHooks.hpp"

#include <algorithm>

#include "flow/ProfileKeys.hpp"
#include "modes/InGameProperties.hpp"
#include "modes/LevelsController.hpp"
#include "platform/ai/AgentHitBox.hpp"
#include "platform/ai/WalkingMind.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "player/playercontroller.hpp"

namespace sl {
namespace {

// A head hit deals a hundred times the ray's damage.
constexpr float kHeadMultiplier = 100.0f;

// The player's body takes the damage itself when the object is the player's.
bool damagePlayer(GameObject& object, float damage) {
    // The component is looked up on the struck object itself, so a hit on an object without a
    // `playercontroller` does nothing and gives false.
    playercontroller* player = object.getComponent<playercontroller>();
    if (!player) return false;
    player->Damage(damage);
    return true;
}

}  // namespace

ObjectRef GameAgentHooks::lastBullet_;

void GameAgentHooks::agentStarted(GameObject& agent, AudioSource* voice) {
    PrefStore& prefs = agent.engine().prefs();
    // Only exactly 1 means on; an absent setting mutes.
    if (voice) voice->setMute(profile::get(prefs, profile::sfxvolume) != 1.0f);
    if (WalkingMind* mind = agent.getComponent<WalkingMind>())
        mind->setDifficulty(profile::get(prefs, profile::Difficulty));
}

void GameAgentHooks::agentDying(GameObject& agent) {
    LevelsController* levels = LevelsController::Instance();
    Enemy* level = levels ? levels->current() : nullptr;
    // Only the wave level's own enemies count down its list.
    if (!level) return;
    // An agent is found by its reference. One that is not listed, or was already taken off, stops
    // here, so a death cannot count twice.
    const auto it = std::find(level->totalEnemies.begin(), level->totalEnemies.end(), agent.ref());
    if (it == level->totalEnemies.end()) return;
    // Must come before `NextEnemy`, which wakes the front of the list and takes an empty list as
    // the level's end.
    level->totalEnemies.erase(it);
    levels->NextEnemy();
}

void GameAgentHooks::agentKilled(GameObject& /*agent*/) {
    if (InGameProperties* hud = InGameProperties::Instance()) hud->BodyShotEvent();
}

void GameAgentHooks::meleeHit(GameObject& target, float damage) {
    damagePlayer(target, damage);
}

bool GameAgentHooks::bulletStruck(GameObject& struck, float damage) {
    // True tells the caller that the player's body took the damage.
    return damagePlayer(struck, damage);
}

void GameAgentHooks::bulletLanded(GameObject& bullet) {
    lastBullet_ = bullet.ref();
}

void GameAgentHooks::explosionCaught(GameObject& caught, float damage) {
    damagePlayer(caught, damage);
}

void GameAgentHooks::hitBoxCreated(AgentHitBox& box) {
    // Matches "Head" anywhere in the object's name, with that capital; other boxes keep the
    // multiplier they have.
    if (box.gameObject().name().find("Head") == std::string::npos) return;
    box.HeadHitBox = true;
    box.damageMultiplyer = kHeadMultiplier;
}

bool GameAgentHooks::playerDown(const GameObject& player) {
    const playercontroller* body = player.getComponent<playercontroller>();
    // An object without a `playercontroller` is never down.
    return body && body->hitpoints <= 0.0f;
}

}  // namespace sl
