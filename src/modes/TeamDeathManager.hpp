#pragma once

#include <memory>
#include <vector>

#include "platform/ai/AgentSide.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

class Timer;
class playercontroller;

/// The timed team deathmatch of the Multiplayer mode: on the first frame of the gameplay scene it
/// decides whether the mode is on (hiding the campaign's objects and showing its own, or hiding
/// its own); in a match it keeps four enemies and three allies in play, counts each side's kills,
/// respawns the player, and ends the match once, in victory or defeat, with the match reward.
class TeamDeathManager final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "TeamDeathManager";
    static void describe(ClassBuilder<TeamDeathManager>& c);

    /// The manager of the loaded scenes, looked up only while none is held; null without one.
    static TeamDeathManager* Instance();

    /// The death event of an enemy agent `x`: a kill for the player's team, a new enemy 3 s later.
    void EnemyTeamDead(ObjectRef x);
    /// The death event of an allied agent `x`: a kill for the enemy team, a new ally at once.
    void PlayerTeamDead(ObjectRef x);
    /// The time has run out: the team with more kills wins, a tie goes to the player's team.
    void TimerStats();
    /// Asks for a rewarded video that doubles the match reward.
    void RewardedVideo();
    /// Pays the doubled match reward after the video.
    void DoubleTDM_Reward();
    /// Deactivates every result panel, then activates panel `index` (0 victory, 1 defeat).
    void EnableReference(int index);
    /// Runs the clock again and shows the play panel.
    void Resume();
    /// Starts a new match: reloads the scene.
    void Continue();
    /// Back to the menu.
    void LeftMatch();
    /// The player fell in a match: takes them out for 2 s, then puts them back at a spawn point.
    void PlayerDead();

    /// True in a gameplay scene that runs a match (the Multiplayer mode), from its first frame.
    bool inMatch() const { return inMatch_; }
    /// True once victory or defeat is decided; later decisions are ignored.
    bool decided() const { return decided_; }

    /// Kills of the player's team and of the enemy team in this match; reset when a match starts.
    static int enemyDeathCount;
    static int playerDeathCount;

    std::shared_ptr<const ObjectTemplate> enemyTeam;
    std::shared_ptr<const ObjectTemplate> playerTeam;
    ObjectRef player;
    std::vector<ObjectRef> playerSpawnPoints;
    std::vector<ObjectRef> enemyTeamSpawnPoints;
    std::vector<ObjectRef> playerTeamSpawnPoints;
    std::vector<ObjectRef> playerTeamList;
    std::vector<ObjectRef> enemyTeamList;
    std::vector<ObjectRef> reference;
    std::vector<BehaviourRef<UiText>> playerStats;
    std::vector<BehaviourRef<UiText>> enemyStats;
    std::vector<BehaviourRef<UiText>> matchReward;
    std::vector<BehaviourRef<UiText>> matchBonus;
    std::vector<BehaviourRef<UiText>> totalMatchReward;
    std::vector<BehaviourRef<UiText>> matchDoubleReward;
    std::vector<ObjectRef> controller;
    std::vector<ObjectRef> tDmEnable;
    ObjectRef playerMulti;
    bool tdmReward = false;

protected:
    void start() override;

private:
    static BehaviourRef<TeamDeathManager> localinstance;

    /// Hides the campaign's objects, shows the match's, spawns both teams, places the player and
    /// starts the clock.
    void startMatch();
    /// A copy of `team` at `point`, under this object, added to `list`.
    void spawn(const std::shared_ptr<const ObjectTemplate>& team, const ObjectRef& point, std::vector<ObjectRef>& list);
    /// A point of `points` for a newcomer of `side`: chosen uniformly among those no living foe
    /// has in sight, or among all when each is in someone's sight.
    const ObjectRef& spawnPoint(const std::vector<ObjectRef>& points, AgentSide side);
    /// Puts the player at a random spawn point, facing its way, with a match's hit points.
    void placePlayer();
    /// Shows the capped scores and starts a result when a side reached its limit.
    void updateScores();
    /// Starts the victory or the defeat sequence, unless the match is decided already.
    void decide(bool victory);
    Routine replaceEnemy();
    Routine Victory();
    Routine Defeat();
    Routine Respawning();
    /// Shows the result figures on panel `index`.
    void showFigures(std::size_t index);
    Timer* timer();
    playercontroller* playerBody() const;

    bool inMatch_ = false;
    bool decided_ = false;
    int spawned_ = 0;
};

}  // namespace sl
