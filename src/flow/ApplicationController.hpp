#pragma once

#include "flow/GameTypes.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// Holds the game mode across scene loads. The first controller ever created survives loads;
/// a copy met in a later scene removes its own object.
class ApplicationController final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ApplicationController";
    static void describe(ClassBuilder<ApplicationController>& c);

    // Names of modes, as the menu's buttons and analytics spell them.
    static constexpr const char* Sniper = "Sniper";
    static constexpr const char* Campaign = "Campaign";
    static constexpr const char* Zombie = "Zombie";
    static constexpr const char* TeamDeath = "TeamDeath";
    static constexpr const char* Rat = "Rat";

    /// The current mode; class-wide, so it reads without an instance. Never stored in the profile.
    static GameTypes modeTypes;

    /// The surviving controller; looked up (and made to survive loads) when none is held yet.
    /// Null when no scene carries one.
    static ApplicationController* Instance();

    void SetGameType(GameTypes type);

protected:
    void awake() override;

private:
    static BehaviourRef<ApplicationController> _instance;
};

}  // namespace sl
