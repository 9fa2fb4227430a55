#pragma once

#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// A line of a panel that tells the player something for a moment (why a level is shut): `Show`
/// puts the message in its Text, which clears again `seconds` later or when the panel closes. A
/// newer message replaces the one shown and gets the whole time.
class MenuNotice final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "MenuNotice";
    static void describe(ClassBuilder<MenuNotice>& c);

    /// Shows `message` from now for `seconds` of game time.
    void Show(const std::string& message);

protected:
    void onDisable() override;

private:
    Routine clearLater();
    void setText(std::string text);

    float seconds = 2.5f;
    RoutineHandle clearing_;
};

}  // namespace sl
