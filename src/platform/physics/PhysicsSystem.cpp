#include "platform/physics/PhysicsSystem.hpp"

#include "platform/core/Engine.hpp"

namespace sl {

PhysicsSystem::PhysicsSystem(Engine& engine, PhysicsLayers layers, PhysicsWorldDef def)
    : engine_(engine), world_(std::move(layers), def) {
    engine_.provide<PhysicsWorld>(&world_);
    engine_.setFixedStepper([this](double scaledDeltaTime) { world_.advance(scaledDeltaTime); });
}

PhysicsSystem::~PhysicsSystem() {
    engine_.setFixedStepper(nullptr);
    engine_.provide<PhysicsWorld>(nullptr);
}

PhysicsLayers PhysicsSystem::loadLayers(const std::filesystem::path& contentRoot) {
    // Like the other optional content files: a folder without one gets the standard layers.
    const std::filesystem::path file = contentRoot / "physics.json";
    if (!std::filesystem::exists(file)) return PhysicsLayers();
    return PhysicsLayers::load(file, "content/physics.json");
}

}  // namespace sl
