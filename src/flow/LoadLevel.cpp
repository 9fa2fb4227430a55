#include "flow/LoadLevel.hpp"

#include "flow/GameMessages.hpp"
#include "flow/SceneIndex.hpp"
#include "platform/core/Engine.hpp"

namespace sl {

namespace {
// Long enough for the title to be read.
constexpr double kMenuDelaySeconds = 2.5;
}  // namespace

void LoadLevel::describe(ClassBuilder<LoadLevel>& c) {
    c.op(messages::Load, &LoadLevel::Load);
}

void LoadLevel::start() {
    invoke(messages::Load, kMenuDelaySeconds);
}

void LoadLevel::Load() {
    engine().loadScene(kMenuScene);
}

}  // namespace sl
