#include "platform/analytics/NdjsonFile.hpp"

#include <fstream>
#include <system_error>

#include "platform/os/UserFolders.hpp"

namespace sl {

namespace fs = std::filesystem;

fs::path NdjsonFile::defaultPath() {
    return stateFolder() / "strikeline" / "analytics.ndjson";
}

fs::path NdjsonFile::rotatedPath(const fs::path& path) {
    return path.parent_path() / (path.stem().string() + ".1" + path.extension().string());
}

NdjsonFile::NdjsonFile(fs::path path, std::uintmax_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

bool NdjsonFile::append(std::string_view lines) {
    std::error_code error;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), error);
    if (error) return false;
    const std::uintmax_t size = fs::exists(path_, error) ? fs::file_size(path_, error) : 0;
    if (error) return false;
    // A file that holds something rotates before it would pass the bound; a single batch larger
    // than the bound still goes into a fresh file rather than being lost.
    if (size > 0 && size + lines.size() > maxBytes_) {
        fs::rename(path_, rotatedPath(path_), error);
        if (error) return false;
    }
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace sl
