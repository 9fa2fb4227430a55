#pragma once

#include <string>

#include "platform/data/AssetLibrary.hpp"
#include "platform/data/RecordFields.hpp"

namespace sl {

class ContentLibrary;

/// The game's addresses in its store, authored in links.json.
struct StoreLinks {
    static void describe(RecordFields<StoreLinks>& r);

    std::string name;
    std::string gamePage;        ///< the game's store page (rating)
    std::string developerPage;   ///< the developer's store page (more games)
    std::string appDetailsPage;  ///< the store's app-details address, to which the id is appended
    std::string applicationId;   ///< the reverse-DNS id of the game's desktop entry
};

template <>
struct AssetKind<StoreLinks> {
    static constexpr const char* name = "store links";
    static const std::string& nameOf(const StoreLinks& l) { return l.name; }
};

/// Reads links.json of `content` ({"links": {name: {field: value}}}) into its library of store
/// links. A missing file adds nothing; a faulty one, or an address that is not http or https,
/// throws `ContentError` naming the file and the JSON path.
void loadStoreLinks(ContentLibrary& content);

}  // namespace sl
