/*
 * Serves reads from the in-memory map and passes each write to the subclass's persist before
 * changing that map. The getters share one template that never converts: an int read as a float
 * yields the fallback and a warning.
 */
#include "platform/prefs/PrefStore.hpp"

#include "platform/core/Log.hpp"

#include <array>
#include <exception>
#include <utility>

namespace sl {
namespace {

const char* typeNameOf(const PrefValue& value) {
    // Listed in the order of PrefValue's alternatives, because index() picks the name; an
    // alternative added without a name here would leave a null pointer.
    static constexpr std::array<const char*, std::variant_size_v<PrefValue>> kNames{"int", "float", "string"};
    return kNames[value.index()];
}

}  // namespace

std::int32_t PrefStore::getInt(const std::string& key, std::int32_t fallback) const {
    return read(key, fallback, "int");
}

float PrefStore::getFloat(const std::string& key, float fallback) const {
    return read(key, fallback, "float");
}

std::string PrefStore::getString(const std::string& key, const std::string& fallback) const {
    return read(key, fallback, "string");
}

template <class T>
T PrefStore::read(const std::string& key, const T& fallback, const char* typeName) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    Log::warning("Reading preference '" + key + "': stored as " + typeNameOf(found->second) + " but read as " +
                 typeName + "; using the default");
    return fallback;
}

void PrefStore::write(const std::string& key, PrefValue value) {
    try {
        persist(key, value);
    } catch (const std::exception& failure) {
        // The game goes on with the new value; only its survival past this session is lost.
        Log::error("Saving preference '" + key + "': " + failure.what() +
                   "; the new value lasts for this session only");
    }
    // Reached after a failed save too. The value is moved only here because persist needs it
    // intact.
    values_.insert_or_assign(key, std::move(value));
}

}  // namespace sl
