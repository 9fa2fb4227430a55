#pragma once

#include <string>

#include "platform/core/Math.hpp"
#include "platform/data/AssetLibrary.hpp"
#include "platform/data/RecordFields.hpp"

namespace sl {

class ContentLibrary;

/// How the simulated mediation network behaves: how often a load is filled, how long a load (and
/// the initialisation) takes, how often a ready ad fails to display, and how its full-screen ads run.
struct AdNetworkSettings {
    static void describe(RecordFields<AdNetworkSettings>& r);

    std::string name;
    /// Chance (0..1) that a load brings an ad; the rest fail with "no fill".
    float fillRate = 0.9f;
    /// Real seconds from a request to its answer.
    float loadLatency = 1.0f;
    /// Chance (0..1) that a ready ad fails to display when shown.
    float failureRate = 0.0f;
    /// Real seconds before an interstitial offers its close button.
    float interstitialCloseDelay = 3.0f;
    /// Real seconds a rewarded video runs before it pays.
    float rewardedSeconds = 15.0f;
};

template <>
struct AssetKind<AdNetworkSettings> {
    static constexpr const char* name = "ad network";
    static const std::string& nameOf(const AdNetworkSettings& s) { return s.name; }
};

/// One house ad: a card that promotes something of the game itself.
struct HouseAdCard {
    static void describe(RecordFields<HouseAdCard>& r);

    std::string name;
    std::string title;
    std::string text;
    Vec4 color{0.1f, 0.2f, 0.35f, 1.0f};
};

template <>
struct AssetKind<HouseAdCard> {
    static constexpr const char* name = "house ad card";
    static const std::string& nameOf(const HouseAdCard& c) { return c.name; }
};

/// The network the game uses unless told otherwise.
inline constexpr const char* kHouseNetwork = "house";

/// Reads ads/network.json ({"networks": {name: {...}}}) and ads/cards.json ({"cards": {name:
/// {...}}}) of `content` into their libraries. A missing file adds nothing; a faulty one (unknown
/// field, wrong type, a chance outside 0..1, a negative time) throws `ContentError` naming the
/// file and the JSON path.
void loadHouseAds(ContentLibrary& content);

}  // namespace sl
