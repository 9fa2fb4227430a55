// A clip recipe list, read and checked as at start-up, then each short clip synthesized as the
// first play of it would be.

#include "FuzzSupport.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/ClipBank.hpp"
#include "platform/data/ContentError.hpp"

namespace {

// Longer clips are skipped: their making is the same code run longer, and would slow the search
// more than it finds.
constexpr double kLongestMadeSeconds = 2.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = [] {
        sl::fuzz::quietLog();
        return sl::fuzz::scratchFolder() / "clips.json";
    }();
    sl::fuzz::writeFile(file, data, size);
    const std::string displayName = "content/audio/clips.json";
    try {
        sl::AssetShelf assets;
        sl::loadClips(file, displayName, assets);
        sl::ClipBank bank(displayName);
        const sl::ClipLibrary& clips = assets.library<const sl::AudioClip>();
        for (const std::string& name : clips.names()) {
            const std::shared_ptr<const sl::AudioClip> clip = clips.find(name);
            if (clip->length <= kLongestMadeSeconds) bank.synthesize(clip);
        }
    } catch (const sl::ContentError&) {
        // A fault named with its file and JSON path is the loader's answer to a faulty recipe.
    }
    return 0;
}
