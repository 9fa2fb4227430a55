/*
 * Reads the simulated ad network's settings and its house ad cards from two JSON lists into their
 * asset libraries. For each kind, describe lists the fields once, and the callback given to
 * readContentList makes a record for an entry, names it, fills it from the JSON and adds it to the
 * library; network settings pass checkRange on the way.
 */
#include "platform/ads/HouseAds.hpp"

#include "platform/data/ContentLibrary.hpp"
#include "platform/data/ContentReader.hpp"

namespace sl {
namespace {

// Both ends count as inside, so a fill rate of 0 or 1 passes and 1.2 fails. A NaN fails as well,
// since neither comparison holds for it.
void checkRange(FieldReader& r, const char* field, float value, float min, float max) {
    if (value >= min && value <= max) return;
    // Puts the field on the reader's path before failing, so the error points at the field and not
    // just at its entry.
    FieldReader::Scope at(r, field);
    r.fail(Fault::IndexOutOfRange, std::string(field) + " runs from " + std::to_string(min) + " to " +
                                       std::to_string(max) + ", found " + std::to_string(value));
}

// An hour is far beyond any ad; a longer time is a slip of the pen.
constexpr float kLongestWait = 3600.0f;

}  // namespace

// The name isn't a field: loadHouseAds takes it from the entry's key in the JSON list.
void AdNetworkSettings::describe(RecordFields<AdNetworkSettings>& r) {
    r.field("fillRate", &AdNetworkSettings::fillRate)
        .field("loadLatency", &AdNetworkSettings::loadLatency)
        .field("failureRate", &AdNetworkSettings::failureRate)
        .field("interstitialCloseDelay", &AdNetworkSettings::interstitialCloseDelay)
        .field("rewardedSeconds", &AdNetworkSettings::rewardedSeconds);
}

void HouseAdCard::describe(RecordFields<HouseAdCard>& r) {
    r.field("title", &HouseAdCard::title).field("text", &HouseAdCard::text).field("color", &HouseAdCard::color);
}

void loadHouseAds(ContentLibrary& content) {
    RecordFields<AdNetworkSettings> networkFields;
    AdNetworkSettings::describe(networkFields);
    AssetLibrary<const AdNetworkSettings>& networks = content.assets().library<const AdNetworkSettings>();
    readContentList(content, "ads/network.json", "networks",
                    [&](const std::string& name, const Json& entry, FieldReader& r) {
                        auto settings = std::make_shared<AdNetworkSettings>();
                        settings->name = name;
                        networkFields.read(entry, *settings, r);
                        // Checked after reading and before the add, so settings out of range don't
                        // reach the library.
                        checkRange(r, "fillRate", settings->fillRate, 0.0f, 1.0f);
                        checkRange(r, "failureRate", settings->failureRate, 0.0f, 1.0f);
                        checkRange(r, "loadLatency", settings->loadLatency, 0.0f, kLongestWait);
                        checkRange(r, "interstitialCloseDelay", settings->interstitialCloseDelay, 0.0f, kLongestWait);
                        checkRange(r, "rewardedSeconds", settings->rewardedSeconds, 0.0f, kLongestWait);
                        networks.add(std::move(settings));
                    });

    RecordFields<HouseAdCard> cardFields;
    HouseAdCard::describe(cardFields);
    AssetLibrary<const HouseAdCard>& cards = content.assets().library<const HouseAdCard>();
    readContentList(content, "ads/cards.json", "cards",
                    [&](const std::string& name, const Json& entry, FieldReader& r) {
                        auto card = std::make_shared<HouseAdCard>();
                        card->name = name;
                        cardFields.read(entry, *card, r);
                        cards.add(std::move(card));
                    });
}

}  // namespace sl
