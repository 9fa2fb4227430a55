/*
 * Maps a coin pack's members to their scene-data keys and, while reading, reports a video count or
 * cash below one.
 */
#include "menus/ItemData.hpp"

namespace sl {

const RecordFields<ItemData>& ItemData::fields() {
    static const RecordFields<ItemData> described = [] {
        RecordFields<ItemData> r;
        r.field("itemName", &ItemData::itemName)
            .field("noOfAds", &ItemData::noOfAds)
            .field("buttonObject", &ItemData::buttonObject)
            .field("cash", &ItemData::cash);
        return r;
    }();
    return described;
}

void FieldCodec<ItemData>::read(const Json& j, ItemData& out, FieldReader& r) {
    ItemData::fields().read(j, out, r);
    if (out.noOfAds < 1) {
        // The scope puts the key on the path, so the fault points at the field and not at the
        // whole pack.
        FieldReader::Scope at(r, "noOfAds");
        r.fail(Fault::IndexOutOfRange, "a pack needs at least one video, found " + std::to_string(out.noOfAds));
    }
    if (out.cash < 1) {
        FieldReader::Scope at(r, "cash");
        r.fail(Fault::IndexOutOfRange, "a pack pays a positive cash, found " + std::to_string(out.cash));
    }
}

}  // namespace sl
