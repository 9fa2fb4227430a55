#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data/JsonFile.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

/// The names of the 32 object layers and which pairs of layers collide. Rays ignore the matrix:
/// they take a mask of their own.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;

    /// Layer 0 "Default" and layer 2 "Ignore Raycast" named, the others unnamed; every pair collides.
    PhysicsLayers();

    /// Reads {"layers": {"Name": index, ...}, "ignoredPairs": [["A", "B"], ...]}; throws
    /// `ContentError` naming `displayName` and the JSON path of a faulty value.
    static PhysicsLayers fromJson(const Json& json, const std::string& displayName);
    /// Reads and checks the file at `path` (content/physics.json).
    static PhysicsLayers load(const std::filesystem::path& path, const std::string& displayName);

    /// The name of `layer`; empty for an unnamed layer or one outside 0..31.
    const std::string& name(int layer) const;
    /// The layer called `name`, or -1.
    int layerOf(std::string_view name) const;
    /// Whether objects on layers `a` and `b` collide (both 0..31; false otherwise).
    bool collides(int a, int b) const;
    /// Sets whether layers `a` and `b` collide, both ways; ignores layers outside 0..31.
    void setCollides(int a, int b, bool collide);
    /// The layers that objects on `layer` collide with.
    LayerMask collisionMask(int layer) const;

private:
    std::array<std::string, kCount> names_;
    std::array<std::uint32_t, kCount> matrix_;
};

}  // namespace sl
