/*
 * Maps the ad settings record to its JSON field names and loads each entry of the ad id list into
 * the asset library. The ids and banner positions come from content, while the SDK key is read
 * separately and put into every record added.
 */
#include "services/Ad_Ids.hpp"

#include "platform/ads/AdSdkKey.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/data/ContentReader.hpp"

namespace sl {

void Ad_Ids::describe(RecordFields<Ad_Ids>& r) {
    r.field("BannerId", &Ad_Ids::BannerId)
        .field("LargeBannerId", &Ad_Ids::LargeBannerId)
        .field("interstitialId", &Ad_Ids::interstitialId)
        .field("RewardedId", &Ad_Ids::RewardedId)
        .field("SdkKey", &Ad_Ids::SdkKey)
        .field("UserId", &Ad_Ids::UserId)
        .field("bannerPosition", &Ad_Ids::bannerPosition)
        .field("LargebannerPosition", &Ad_Ids::LargebannerPosition);
}

void loadAdIds(ContentLibrary& content) {
    RecordFields<Ad_Ids> fields;
    Ad_Ids::describe(fields);
    AssetLibrary<const Ad_Ids>& library = content.assets().library<const Ad_Ids>();
    // Read once before the list, so all records of one load share the same key.
    const std::string key = readAdSdkKey();
    readContentList(
        content, "ads/ad_ids.json", "adIds", [&](const std::string& name, const Json& entry, FieldReader& r) {
            auto ids = std::make_shared<Ad_Ids>();
            ids->name = name;
            fields.read(entry, *ids, r);
            // Tested straight after the fields are read, while `SdkKey` can still only hold what
            // content supplied.
            if (!ids->SdkKey.empty()) {
                // Say where, never what: the value is a secret.
                FieldReader::Scope at(r, "SdkKey");
                r.fail(Fault::WrongType, std::string("the SDK key is not kept in content; leave it empty and set ") +
                                             kAdSdkKeyVariable + " or the file " + adSdkKeyFile().filename().string() +
                                             " in the user's config folder");
            }
            // Must follow `fields.read`, which also writes `SdkKey`.
            ids->SdkKey = key;
            library.add(std::move(ids));
        });
}

}  // namespace sl
