/*
 * Turns live objects and stored preferences into JSON, and JSON into one line of text. Values are
 * read through the class descriptions, so a newly described field appears here without a change.
 * Nothing is modified on the way.
 */
#include "StateDump.hpp"

#include "platform/core/Engine.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl {

nlohmann::json describeState(const GameObject& object) {
    // Starts as an object rather than null, so no behaviours reads as {}.
    Json behaviours = Json::object();
    for (const auto& b : object.behaviours()) {
        const ClassInfo& info = b->classInfo();
        Json fields = Json::object();
        for (const FieldInfo& f : info.fields)
            fields[f.name] = f.write(*b);
        for (const StaticFieldInfo& f : info.staticFields)
            fields[f.name] = f.write();
        // Written last, so it replaces a described field of the same name.
        fields["enabled"] = b->enabled();
        // Two behaviours of one class on one object show as "Class", "Class#2".
        std::string key = info.name;
        for (int n = 2; behaviours.contains(key); ++n)
            key = info.name + "#" + std::to_string(n);
        behaviours[key] = std::move(fields);
    }
    return {{"active", object.activeSelf()},
            {"activeInHierarchy", object.activeInHierarchy()},
            {"position", FieldCodec<Vec3>::write(object.position())},
            {"eulerAngles", FieldCodec<Vec3>::write(object.eulerAngles())},
            {"behaviours", std::move(behaviours)}};
}

nlohmann::json describePrefs(const PrefStore& prefs) {
    Json out = Json::object();
    for (const auto& [key, value] : prefs.entries()) {
        // The type is kept as a tag because JSON numbers alone would not tell a stored int from a
        // float.
        if (const auto* i = std::get_if<std::int32_t>(&value))
            out[key] = {{"int", *i}};
        else if (const auto* f = std::get_if<float>(&value))
            out[key] = {{"float", *f}};
        else
            out[key] = {{"string", std::get<std::string>(value)}};
    }
    return out;
}

std::string jsonText(const nlohmann::json& state) {
    // An indent of -1 puts everything on one line; the default error handler would throw on
    // invalid UTF-8.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sl
