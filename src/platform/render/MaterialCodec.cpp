/*
 * Turns the names in material and texture fields into shared pointers from the running engine's
 * library, through one helper that differs only in the lookup it is handed.
 */
#include "platform/render/MaterialCodec.hpp"

namespace sl {
namespace {

// Both kinds of reference read the same way: a name looked up in the library.
template <class T, class Find>
void readNamed(const Json& j, T& out, FieldReader& r, const char* kind, Find find) {
    // Null is a valid value, so it clears the field before a library is asked for and works
    // without an engine.
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) r.fail(Fault::WrongType, std::string("expected a ") + kind + " name, found " + j.dump());
    const MaterialLibrary* library = currentMaterialLibrary();
    if (!library)
        r.fail(Fault::MissingReference, std::string("no material library is loaded to find ") + kind + " " + j.dump());
    // `out` is overwritten before the check, so a name that is not found leaves the field empty as
    // well as failing.
    out = find(*library, j.get<std::string>());
    if (!out) r.fail(Fault::MissingReference, std::string("no ") + kind + " called " + j.dump());
}

}  // namespace

const MaterialLibrary* currentMaterialLibrary() {
    // The engine is asked for only once it is known to exist; both cases without a library come
    // out as null.
    return Engine::exists() ? Engine::current().service<MaterialLibrary>() : nullptr;
}

void FieldCodec<std::shared_ptr<Material>>::read(const Json& j, std::shared_ptr<Material>& out, FieldReader& r) {
    readNamed(j, out, r, "material", [](const MaterialLibrary& l, const std::string& n) { return l.material(n); });
}

void FieldCodec<std::shared_ptr<const Texture>>::read(const Json& j, std::shared_ptr<const Texture>& out,
                                                      FieldReader& r) {
    readNamed(j, out, r, "texture", [](const MaterialLibrary& l, const std::string& n) { return l.texture(n); });
}

}  // namespace sl
