// A profile file of any bytes, opened as the game opens the player's profile, every value read
// and one written, then closed; the file and whatever the opening left beside it are removed.

#include <variant>

#include "FuzzSupport.hpp"
#include "platform/prefs/Profile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        sl::fuzz::quietLog();
        return sl::fuzz::scratchFolder() / "profile";
    }();
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "profile.sqlite3";
    sl::fuzz::writeFile(file, data, size);
    {
        const std::unique_ptr<sl::PrefStore> store = sl::openProfile(file);
        for (const auto& [key, value] : store->entries()) {
            if (std::holds_alternative<std::int32_t>(value)) store->getInt(key);
            if (std::holds_alternative<float>(value)) store->getFloat(key);
            if (std::holds_alternative<std::string>(value)) store->getString(key);
        }
        // The game writes soon after opening: a file that opened must take a write too.
        store->setInt("fuzz.written", 1);
    }
    // A damaged file is moved aside and journals may stay: the next input starts from nothing.
    std::filesystem::remove_all(folder);
    return 0;
}
