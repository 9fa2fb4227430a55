#pragma once

#include <cstdint>
#include <memory>

#include "platform/ads/SimulatedAdNetwork.hpp"

namespace sl {

class ContentLibrary;
class Engine;

/// The house network of `content`: its "house" settings (the defaults when the file has none)
/// and every card, with chances drawn from `seed`.
std::unique_ptr<SimulatedAdNetwork> makeHouseAdNetwork(const ContentLibrary& content, std::uint64_t seed);

/// Makes `network` the engine's ad SDK and puts its overlay in the surviving scene.
void installAdNetwork(Engine& engine, SimulatedAdNetwork& network);

}  // namespace sl
