#pragma once

#include <filesystem>

#include "platform/physics/PhysicsWorld.hpp"

namespace sl {

class Engine;

/// The physics of one run, windowed or headless alike: owns the world, provides it to `engine`
/// (`engine.service<PhysicsWorld>()`) and installs it as the engine's fixed stepper for as long as
/// it lives. Make it right after the engine and before the first scene loads, so the scene's
/// colliders find the world as they are enabled.
class PhysicsSystem {
public:
    PhysicsSystem(Engine& engine, PhysicsLayers layers, PhysicsWorldDef def = {});
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;
    /// Withdraws the world from the engine; colliders still enabled become inert.
    ~PhysicsSystem();

    /// The world it owns.
    PhysicsWorld& world() { return world_; }

    /// The layer names and matrix of a content folder (its physics.json, or the standard layers
    /// when it has none); a faulty file throws `ContentError` naming it and the JSON path.
    static PhysicsLayers loadLayers(const std::filesystem::path& contentRoot);

private:
    Engine& engine_;
    PhysicsWorld world_;
};

}  // namespace sl
