/*
 * Collects the ad settings and cards from loaded content into one network object, then hooks that
 * object into an engine. The engine is handed a plain pointer, so the caller must keep the network
 * alive while the engine can use it.
 */
#include "AdNetworkSetup.hpp"

#include "platform/ads/HouseAdOverlay.hpp"
#include "platform/core/Engine.hpp"
#include "platform/data/ContentLibrary.hpp"

namespace sl {

std::unique_ptr<SimulatedAdNetwork> makeHouseAdNetwork(const ContentLibrary& content, std::uint64_t seed) {
    const AssetShelf& shelf = content.assets();
    std::shared_ptr<const AdNetworkSettings> settings = shelf.find<const AdNetworkSettings>(kHouseNetwork);
    std::vector<std::shared_ptr<const HouseAdCard>> cards;
    // Content without a card library gives a network with no cards.
    if (const AssetLibrary<const HouseAdCard>* library = shelf.findLibrary<const HouseAdCard>())
        for (const std::string& name : library->names())
            cards.push_back(library->find(name));
    return std::make_unique<SimulatedAdNetwork>(settings ? *settings : AdNetworkSettings{}, std::move(cards), seed);
}

void installAdNetwork(Engine& engine, SimulatedAdNetwork& network) {
    engine.provide<AdMediation>(&network);
    HouseAdOverlay::install(engine, network);
}

}  // namespace sl
