#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/analytics/EventSink.hpp"

namespace sl {

/// Appends event lines to a file of newline-delimited JSON that never grows past a bound: when a
/// batch would take it past `maxBytes`, the file becomes the one older copy ("analytics.ndjson"
/// to "analytics.1.ndjson", replacing the copy before it) and a fresh file begins.
class NdjsonFile final : public EventSink {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 4u * 1024u * 1024u;

    /// The log of a player's events: strikeline/analytics.ndjson in the user's state folder.
    static std::filesystem::path defaultPath();
    /// The older copy that `path` rotates into: "a.ndjson" gives "a.1.ndjson".
    static std::filesystem::path rotatedPath(const std::filesystem::path& path);

    /// Writes nothing yet: the folder and the file are made with the first batch.
    explicit NdjsonFile(std::filesystem::path path, std::uintmax_t maxBytes = kDefaultMaxBytes);

    /// Makes the folder if needed, rotates when the batch does not fit, then appends it. False
    /// when the folder, the rotation or the write failed; a later batch tries again.
    bool append(std::string_view lines) override;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
};

}  // namespace sl
