#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"

namespace sl {

class BlobShadow;
class Camera;
class DirectionalLight;
class LineEffect;
class MeshRenderer;
class ParticleEmitter;

/// The enabled items of one kind, in the order they were enabled.
template <class T>
class LiveSet {
public:
    void add(T& item) { items_.push_back(&item); }
    void remove(T& item) { items_.erase(std::remove(items_.begin(), items_.end(), &item), items_.end()); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

/// What there is to draw: every enabled render component registers here while it is enabled, so
/// the renderer walks only these lists, never the whole scene. Needs no window.
class RenderWorld {
public:
    LiveSet<MeshRenderer> meshes;
    LiveSet<Camera> cameras;
    LiveSet<DirectionalLight> lights;
    LiveSet<LineEffect> lines;
    LiveSet<ParticleEmitter> emitters;
    LiveSet<BlobShadow> blobs;

    /// Rises whenever a static mesh comes or goes, so merged static geometry is rebuilt.
    std::uint64_t staticVersion() const { return staticVersion_; }
    void staticMeshesChanged() { ++staticVersion_; }

private:
    std::uint64_t staticVersion_ = 0;
};

/// A behaviour that is in its `RenderWorld` list while enabled (when the engine provides one).
/// `Self::listIn(world)` names the list.
template <class Self>
class RenderComponent : public Behaviour {
protected:
    void onEnable() override {
        world_ = engine().template service<RenderWorld>();
        if (world_) Self::listIn(*world_).add(static_cast<Self&>(*this));
    }
    void onDisable() override {
        if (world_) Self::listIn(*world_).remove(static_cast<Self&>(*this));
        world_ = nullptr;
    }
    /// The world this component is listed in, or null.
    RenderWorld* world() const { return world_; }

private:
    RenderWorld* world_ = nullptr;
};

}  // namespace sl
