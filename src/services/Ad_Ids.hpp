#pragma once

#include <string>

#include "platform/ads/AdMediation.hpp"
#include "platform/data/AssetLibrary.hpp"
#include "platform/data/RecordFields.hpp"

namespace sl {

class ContentLibrary;

/// The ad units and SDK settings the adapter works with. `SdkKey` never comes from content: it
/// is filled from the user's environment or config file when the asset is read.
struct Ad_Ids {
    static void describe(RecordFields<Ad_Ids>& r);

    std::string name;
    std::string BannerId;
    std::string LargeBannerId;
    std::string interstitialId;
    std::string RewardedId;
    std::string SdkKey;
    std::string UserId;
    AdPosition bannerPosition = AdPosition::TopCenter;
    AdPosition LargebannerPosition = AdPosition::BottomLeft;
};

template <>
struct AssetKind<Ad_Ids> {
    static constexpr const char* name = "ad ids";
    static const std::string& nameOf(const Ad_Ids& ids) { return ids.name; }
};

/// Reads ads/ad_ids.json of `content` ({"adIds": {name: {...}}}) into its library, with the
/// user's SDK key (`readAdSdkKey`) in each. A key written in the file is a fault: the repository
/// must not hold it. A faulty file throws `ContentError` naming the file and the JSON path.
void loadAdIds(ContentLibrary& content);

}  // namespace sl
