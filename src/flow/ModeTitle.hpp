#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// A text that names the game mode in play (a level list opened for Sniper says so): each time its
/// object is shown, its Text takes the entry of `titles` for `ApplicationController.modeTypes`,
/// one entry per mode in the order of `GameTypes`.
class ModeTitle final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ModeTitle";
    static void describe(ClassBuilder<ModeTitle>& c);

protected:
    void onEnable() override;

private:
    std::vector<std::string> titles;
};

}  // namespace sl
