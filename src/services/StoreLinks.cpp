/*
 * Turns the entries of links.json into StoreLinks records. The field table from describe() is
 * built once and used for each entry; a record is filled, has its addresses checked and only then
 * joins the asset library, so a record with a refused address is not added.
 */
#include "services/StoreLinks.hpp"

#include "platform/data/ContentLibrary.hpp"
#include "platform/data/ContentReader.hpp"
#include "platform/os/Links.hpp"

namespace sl {

void StoreLinks::describe(RecordFields<StoreLinks>& r) {
    r.field("gamePage", &StoreLinks::gamePage)
        .field("developerPage", &StoreLinks::developerPage)
        .field("appDetailsPage", &StoreLinks::appDetailsPage)
        .field("applicationId", &StoreLinks::applicationId);
}

void loadStoreLinks(ContentLibrary& content) {
    RecordFields<StoreLinks> fields;
    StoreLinks::describe(fields);
    AssetLibrary<StoreLinks>& records = content.assets().library<StoreLinks>();
    // The callback captures locals by reference, so it has to run before this function returns.
    readContentList(content, "links.json", "links", [&](const std::string& name, const Json& entry, FieldReader& r) {
        auto record = std::make_shared<StoreLinks>();
        record->name = name;
        fields.read(entry, *record, r);
        // Every address here is opened or shared as it stands: one the browser would refuse is a fault now.
        for (const auto& [field, address] : {std::pair{"gamePage", &record->gamePage},
                                             {"developerPage", &record->developerPage},
                                             {"appDetailsPage", &record->appDetailsPage}}) {
            // Puts the field's name into the reader's path while its address is checked, so a
            // failure points at that field.
            FieldReader::Scope at(r, field);
            if (!Links::isWebAddress(*address))
                r.fail(Fault::WrongType,
                       std::string(field) + " must be an http or https address, found \"" + *address + "\"");
        }
        records.add(std::move(record));
    });
}

}  // namespace sl
