#pragma once

#include <string>

#include "platform/core/Ref.hpp"
#include "platform/data/RecordFields.hpp"

namespace sl {

/// One coin pack as the scene offers it: the name shown, how many rewarded videos earn it, its
/// button and the cash it pays. The handler knows the packs by their fixed names, not by
/// `itemName`.
struct ItemData {
    static const RecordFields<ItemData>& fields();

    std::string itemName;
    int noOfAds = 0;
    ObjectRef buttonObject;
    int cash = 0;
};

/// A pack in scene data: its fields, then a count of at least one video and a positive cash, each
/// fault at its JSON path (a pack for no video would pay on any video of the menu).
template <>
struct FieldCodec<ItemData> {
    static void read(const Json& j, ItemData& out, FieldReader& r);
    static Json write(const ItemData& v) { return ItemData::fields().write(v); }
};

}  // namespace sl
