// A field that names an asset reads it from the library of its type, whatever the type: one codec
// serves clips, materials, textures and every later kind.

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/ClassInfo.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/PlainReader.hpp"

namespace sl {
namespace {

// A type the codec has no special code for, so these cases show what it does for any type that has
// an AssetKind.
struct Gadget {
    std::string name;
};

}  // namespace

// This stands outside the unnamed namespace because a specialisation has to be declared in a
// namespace that encloses the template itself. The `name` given here is the word the fault texts
// use, as in "no gadget called".
template <>
struct AssetKind<Gadget> {
    static constexpr const char* name = "gadget";
    static const std::string& nameOf(const Gadget& gadget) { return gadget.name; }
};

namespace {

struct AssetCase {
    const char* label;
    const char* json;
    bool libraryLoaded;
    std::optional<Fault> fault;  ///< none: the read succeeds
    const char* message;         ///< in the fault's text, or the name read ("" for an empty field)
};

class AssetCodec : public ::testing::TestWithParam<AssetCase> {};

TEST_P(AssetCodec, ReadsANameFromTheLibraryOfItsTypeOrNamesTheFault) {
    const AssetCase& c = GetParam();
    AssetShelf assets;
    if (c.libraryLoaded) {
        // Constness is part of a library's type, so `const Gadget` and `Gadget` have separate
        // libraries. The field asks for the const one, where "lever" is unknown.
        assets.library<const Gadget>().add(std::make_shared<const Gadget>(Gadget{"wrench"}));
        // A library of another type with the same name must not answer.
        assets.library<Gadget>().add(std::make_shared<Gadget>(Gadget{"lever"}));
    }
    const ClassRegistry classes;
    PlainReader reader("content/scenes/menu.json", classes, &assets);
    // Puts "tool" on the reader's path, which is why a fault is expected at "/tool".
    FieldReader::Scope at(reader, "tool");
    // Starts out filled, so the null row passes only if the read clears the field instead of
    // leaving it untouched.
    std::shared_ptr<const Gadget> out = std::make_shared<const Gadget>(Gadget{"left over"});
    try {
        FieldCodec<std::shared_ptr<const Gadget>>::read(Json::parse(c.json), out, reader);
        ASSERT_FALSE(c.fault) << "accepted " << c.json;
        EXPECT_EQ(out ? out->name : "", c.message);
        if (out) {
            // Compares the pointers, not the names: fields that name the same asset must share one
            // object.
            EXPECT_EQ(out, assets.find<const Gadget>(c.message)) << "a copy instead of the shared asset";
        }
        // Writing gives back what was read: the name, or null for an empty field.
        EXPECT_EQ(FieldCodec<std::shared_ptr<const Gadget>>::write(out), out ? Json(c.message) : Json());
    } catch (const ContentError& e) {
        // A fault in a row that expects none stops here and shows its text.
        ASSERT_TRUE(c.fault) << e.what();
        EXPECT_EQ(e.fault(), *c.fault) << e.what();
        EXPECT_EQ(e.jsonPath(), "/tool");
        EXPECT_NE(std::string(e.what()).find("content/scenes/menu.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(EachOutcome, AssetCodec,
                         ::testing::Values(AssetCase{"found", R"("wrench")", true, std::nullopt, "wrench"},
                                           AssetCase{"null_leaves_it_empty", "null", true, std::nullopt, ""},
                                           AssetCase{"missing_name", R"("hammer")", true, Fault::MissingReference,
                                                     "no gadget called \"hammer\""},
                                           AssetCase{"other_types_library", R"("lever")", true, Fault::MissingReference,
                                                     "no gadget called \"lever\""},
                                           AssetCase{"wrong_type", "3", true, Fault::WrongType,
                                                     "gadget names are strings, found 3"},
                                           AssetCase{"no_library", R"("wrench")", false, Fault::MissingReference,
                                                     "no gadget library is loaded to find \"wrench\""}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
