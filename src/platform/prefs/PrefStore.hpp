#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace sl {

/// One stored value: a 32-bit int, a float or a string.
using PrefValue = std::variant<std::int32_t, float, std::string>;

/// The player's profile: a persistent map from text keys to one typed value each.
/// Every write replaces the value at once and is durable when the call returns; no key is ever
/// deleted. Reads are served from memory.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    /// The value of `key`, or `fallback` when the key is absent or holds another type (the latter
    /// logs a warning).
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;

    /// Stores `value` under `key`, replacing what it held; a failed save is logged, not thrown, and the
    /// value then lasts for this session only.
    void setInt(const std::string& key, std::int32_t value) { write(key, value); }
    void setFloat(const std::string& key, float value) { write(key, value); }
    void setString(const std::string& key, const std::string& value) { write(key, value); }

    /// True when `key` holds a value of any type.
    bool hasKey(const std::string& key) const { return values_.contains(key); }
    /// Every stored key with its value, sorted by key.
    const std::map<std::string, PrefValue>& entries() const { return values_; }

protected:
    /// Makes `value` durable for `key`; called before the in-memory copy changes. Throws
    /// std::exception with the cause when it cannot.
    virtual void persist(const std::string& key, const PrefValue& value) = 0;
    std::map<std::string, PrefValue> values_;

private:
    void write(const std::string& key, PrefValue value);
    template <class T>
    T read(const std::string& key, const T& fallback, const char* typeName) const;
};

/// A store that keeps nothing beyond the process: for tests and throwaway runs.
class MemoryPrefStore final : public PrefStore {
protected:
    void persist(const std::string&, const PrefValue&) override {}
};

}  // namespace sl
