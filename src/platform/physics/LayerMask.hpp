#pragma once

#include <cstdint>

#include "platform/data/FieldCodec.hpp"

namespace sl {

/// A set of the 32 object layers, one bit per layer (bit n is layer n).
struct LayerMask {
    std::uint32_t bits = 0;

    /// True when `layer` (0..31) is in the set; layers outside that range never are.
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

/// The mask of the single layer `layer` (0..31); an empty mask for other values.
constexpr LayerMask layerBit(int layer) {
    return LayerMask{layer >= 0 && layer < 32 ? std::uint32_t{1} << layer : 0u};
}

/// The layer objects stand on when rays should pass through them.
inline constexpr int kIgnoreRaycastLayer = 2;
/// Every layer.
inline constexpr LayerMask kAllLayers{0xFFFFFFFFu};
/// Every layer that takes rays: all but the "Ignore Raycast" layer.
inline constexpr LayerMask kRaycastLayers{~layerBit(kIgnoreRaycastLayer).bits};

/// Scene files give a mask as a whole number of layer bits (0 to 4294967295) or as a list of layer
/// numbers, e.g. [0, 9].
template <>
struct FieldCodec<LayerMask> {
    static void read(const Json& j, LayerMask& out, FieldReader& r) {
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if (v < 0 || v > 0xFFFFFFFFll) r.fail(Fault::WrongType, "a layer mask holds 32 bits, found " + j.dump());
            out.bits = static_cast<std::uint32_t>(v);
            return;
        }
        if (!j.is_array()) r.fail(Fault::WrongType, "expected layer bits or a list of layers, found " + j.dump());
        out.bits = 0;
        for (const Json& layer : j) {
            if (!layer.is_number_integer() || layer.get<std::int64_t>() < 0 || layer.get<std::int64_t>() > 31)
                r.fail(Fault::IndexOutOfRange, "layers run from 0 to 31, found " + layer.dump());
            out.bits |= layerBit(layer.get<int>()).bits;
        }
    }
    static Json write(const LayerMask& v) { return v.bits; }
};

}  // namespace sl
