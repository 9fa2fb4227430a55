#pragma once

#include <concepts>
#include <string>

#include "flow/ProfileKeys.hpp"
#include "platform/data/FieldCodec.hpp"

namespace sl {

/// A setting named by its profile key in scene data ("FieldOfView"); a name that is no setting of
/// that kind fails the load with the names there are.
template <class Key>
requires std::same_as<Key, profile::RangeKey> || std::same_as<Key, profile::SwitchKey> ||
    std::same_as<Key, profile::ChoiceKey>
struct FieldCodec<const Key*> {
    static const auto& settings() {
        if constexpr (std::same_as<Key, profile::RangeKey>)
            return profile::kRangeSettings;
        else if constexpr (std::same_as<Key, profile::SwitchKey>)
            return profile::kSwitchSettings;
        else
            return profile::kChoiceSettings;
    }
    static void read(const Json& j, const Key*& out, FieldReader& r) {
        if (!j.is_string()) r.fail(Fault::WrongType, "expected a setting's name, found " + j.dump());
        std::string names;
        for (const Key& key : settings()) {
            if (j.get<std::string>() == key.name) {
                out = &key;
                return;
            }
            names += (names.empty() ? "" : ", ") + std::string(key.name);
        }
        r.fail(Fault::MissingReference, "no setting called " + j.dump() + " in " + names);
    }
    static Json write(const Key* key) { return key ? Json(std::string(key->name)) : Json(); }
};

}  // namespace sl
