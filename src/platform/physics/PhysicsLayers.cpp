/*
 * Keeps the layer names in one array and the collision matrix in another, as one 32-bit row per
 * layer. Reading JSON starts from the standard set, replaces the names if the file lists any, and
 * only then resolves the ignored pairs, because those are looked up by name. Faulty input throws
 * on the way, so the caller gets a complete result or none. Writes to the matrix go to both rows
 * of a pair, which lets a lookup read just one.
 */
#include "platform/physics/PhysicsLayers.hpp"

#include "platform/data/ContentError.hpp"

namespace sl {
namespace {

bool inRange(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount;
}

// Expects every slot of `names` to be empty at the start, since a filled slot counts as a layer
// that the file has already named.
void readNames(const Json& layers, std::array<std::string, PhysicsLayers::kCount>& names, const std::string& file) {
    if (!layers.is_object())
        throw ContentError(Fault::WrongType, file, "/layers", "expected an object of layer names and numbers");
    for (const auto& [name, index] : layers.items()) {
        const std::string path = jsonPathJoin("/layers", name);
        if (name.empty()) throw ContentError(Fault::WrongType, file, path, "a layer name may not be empty");
        if (!index.is_number_integer())
            throw ContentError(Fault::WrongType, file, path, "expected a layer number, found " + index.dump());
        // Checked at 64 bits before it becomes an index, so 4294967296 is refused instead of
        // wrapping round to layer 0.
        const auto layer = index.get<std::int64_t>();
        if (layer < 0 || layer >= PhysicsLayers::kCount)
            throw ContentError(Fault::IndexOutOfRange, file, path, "layers run from 0 to 31, found " + index.dump());
        std::string& slot = names[static_cast<std::size_t>(layer)];
        if (!slot.empty())
            throw ContentError(Fault::WrongType, file, path,
                               "layer " + index.dump() + " is already called \"" + slot + "\"");
        slot = name;
    }
}

}  // namespace

PhysicsLayers::PhysicsLayers() {
    names_[0] = "Default";
    names_[kIgnoreRaycastLayer] = "Ignore Raycast";
    matrix_.fill(kAllLayers.bits);
}

PhysicsLayers PhysicsLayers::fromJson(const Json& json, const std::string& displayName) {
    if (!json.is_object()) throw ContentError(Fault::WrongType, displayName, "", "expected an object");
    // An unknown key is an error, so a misspelt "ignoredPairs" cannot silently leave every pair
    // colliding.
    for (const auto& [key, value] : json.items())
        if (key != "layers" && key != "ignoredPairs")
            throw ContentError(Fault::UnknownField, displayName, jsonPathJoin("", key),
                               "known fields are layers and ignoredPairs");
    PhysicsLayers result;
    if (json.contains("layers")) {
        // The file's list replaces the standard names as a whole. If they stayed, a file naming
        // layer 0 would fail because it is already called "Default".
        result.names_.fill("");
        readNames(json["layers"], result.names_, displayName);
    }
    if (!json.contains("ignoredPairs")) return result;
    const Json& pairs = json["ignoredPairs"];
    if (!pairs.is_array())
        throw ContentError(Fault::WrongType, displayName, "/ignoredPairs", "expected a list of layer-name pairs");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string path = jsonPathJoin("/ignoredPairs", i);
        const Json& pair = pairs[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            throw ContentError(Fault::WrongType, displayName, path, "expected two layer names, found " + pair.dump());
        int layers[2];
        for (std::size_t k = 0; k < 2; ++k) {
            layers[k] = result.layerOf(pair[k].get<std::string>());
            if (layers[k] < 0)
                throw ContentError(Fault::MissingReference, displayName, jsonPathJoin(path, k),
                                   "no layer called " + pair[k].dump());
        }
        // Both names may be the same: ["A", "A"] stops objects on layer A from colliding with each
        // other.
        result.setCollides(layers[0], layers[1], false);
    }
    return result;
}

PhysicsLayers PhysicsLayers::load(const std::filesystem::path& path, const std::string& displayName) {
    return fromJson(readJsonFile(path, displayName), displayName);
}

const std::string& PhysicsLayers::name(int layer) const {
    // The result is a reference, so a layer out of range needs an empty string that outlives the
    // call.
    static const std::string kNone;
    return inRange(layer) ? names_[static_cast<std::size_t>(layer)] : kNone;
}

int PhysicsLayers::layerOf(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

bool PhysicsLayers::collides(int a, int b) const {
    return inRange(a) && inRange(b) && collisionMask(a).contains(b);
}

void PhysicsLayers::setCollides(int a, int b, bool collide) {
    if (!inRange(a) || !inRange(b)) return;
    auto set = [&](int row, int column) {
        std::uint32_t& bits = matrix_[static_cast<std::size_t>(row)];
        // Ignoring layers 0 and 9 clears bit 9 in row 0 (0xFFFFFDFF) and bit 0 in row 9
        // (0xFFFFFFFE); the other bits stay as they were.
        bits = collide ? bits | layerBit(column).bits : bits & ~layerBit(column).bits;
    };
    set(a, b);
    set(b, a);
}

LayerMask PhysicsLayers::collisionMask(int layer) const {
    return inRange(layer) ? LayerMask{matrix_[static_cast<std::size_t>(layer)]} : LayerMask{};
}

}  // namespace sl
