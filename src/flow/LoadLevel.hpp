#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// Sits in the start scene and replaces it with the menu after a short delay of game time.
class LoadLevel final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LoadLevel";
    static void describe(ClassBuilder<LoadLevel>& c);

    /// Loads the menu scene.
    void Load();

protected:
    void start() override;
};

}  // namespace sl
