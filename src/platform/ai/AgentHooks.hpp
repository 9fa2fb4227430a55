#pragma once

namespace sl {

class AgentHitBox;
class AudioSource;
class GameObject;

/// What the game does at the agent package's hook points. The package calls them, in the order
/// its own procedures give, from the main loop; each default does nothing, so a package without a
/// game (its own tests) runs alone.
class AgentHooks {
public:
    virtual ~AgentHooks() = default;

    /// An agent's behaviour starts; `voice` is its audio source, or null.
    virtual void agentStarted(GameObject& /*agent*/, AudioSource* /*voice*/) {}
    /// An agent's health ran out: after its ragdoll goes limp, before its death event.
    virtual void agentDying(GameObject& /*agent*/) {}
    /// The same death, after its death event and before its parts are switched off.
    virtual void agentKilled(GameObject& /*agent*/) {}
    /// A melee strike reached `target` (the struck health holder), before the package's own
    /// damage message to it.
    virtual void meleeHit(GameObject& /*target*/, float /*damage*/) {}
    /// A bullet struck `struck` (not of its own side); true when the game took the damage (the
    /// player), so the package does not also apply it to an agent.
    virtual bool bulletStruck(GameObject& /*struck*/, float /*damage*/) { return false; }
    /// After `bulletStruck`: `bullet` is now the last bullet that struck.
    virtual void bulletLanded(GameObject& /*bullet*/) {}
    /// A blast reached `caught` with a clear line, before the package's own damage message;
    /// `damage` is the blast's full damage.
    virtual void explosionCaught(GameObject& /*caught*/, float /*damage*/) {}
    /// A hit box was created, before it takes any damage.
    virtual void hitBoxCreated(AgentHitBox& /*box*/) {}
    /// True while the player is out of the fight (fallen, waiting to be put back): no agent
    /// aims at it then.
    virtual bool playerDown(const GameObject& /*player*/) { return false; }

    /// The hooks in force: the installed ones, else the do-nothing defaults.
    static AgentHooks& current();
    /// Installs `hooks` (null: back to the defaults); the caller keeps them alive while installed.
    static void install(AgentHooks* hooks);
};

}  // namespace sl
