/*
 * Gives the harnesses files to work on: a scratch folder named after the process id, a writer that
 * replaces a whole file, and a content tree of symbolic links built inside that folder. The folder
 * is made on the first call to scratchFolder and removed with the static object that holds it.
 * contentWithFuzzScene must run once per process, since creating a link whose name is taken
 * throws.
 */
#include "FuzzSupport.hpp"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "platform/core/Log.hpp"

#ifndef STRIKELINE_CONTENT_DIR
#define STRIKELINE_CONTENT_DIR "content"
#endif

namespace sl::fuzz {
namespace {

namespace fs = std::filesystem;

class ScratchFolder {
public:
    ScratchFolder() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path_ = base / ("strikeline-fuzz-" + std::to_string(::getpid()));
        // A process killed earlier under the same id may have left its folder behind.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The overload with an error code keeps the destructor from throwing; links are removed,
        // not the files they point to.
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void writeText(const fs::path& path, const std::string& text) {
    writeFile(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace

const fs::path& scratchFolder() {
    static const ScratchFolder folder;
    return folder.path();
}

void writeFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

fs::path gameContent() {
    // Absolute, because a relative link target would be resolved from the link's own folder.
    return fs::absolute(STRIKELINE_CONTENT_DIR);
}

fs::path contentWithFuzzScene() {
    const fs::path game = gameContent();
    // Named "content" so that messages read as they do for the game's own folder.
    const fs::path root = scratchFolder() / "content";
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates");
    for (const fs::directory_entry& entry : fs::directory_iterator(game)) {
        const fs::path name = entry.path().filename();
        if (name != "scenes" && name != "templates") fs::create_symlink(entry.path(), root / name);
    }
    fs::create_directory_symlink(game / "scenes" / "parts", root / "scenes" / "parts");
    // Linked one by one, so that a new file written to templates lands in the scratch folder, not
    // in the game's.
    for (const fs::directory_entry& entry : fs::directory_iterator(game / "templates"))
        fs::create_symlink(entry.path(), root / "templates" / entry.path().filename());
    writeText(root / "scenes" / "build.json", R"({"scenes": ["fuzz"]})");
    writeText(root / "scenes" / "fuzz.json", "[]");
    return root;
}

void quietLog() {
    Log::setConsoleLevel(LogLevel::Error);
}

}  // namespace sl::fuzz
