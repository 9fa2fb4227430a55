/*
 * Caches samples by the clip's address. synthesize does the work and lets a fault escape, while
 * find wraps it, logs the fault and stores a null entry so that later calls return at once.
 */
#include "platform/audio/ClipBank.hpp"

#include "platform/core/ClassInfo.hpp"
#include "platform/core/Log.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/data/PlainReader.hpp"

namespace sl {

ClipBank::ClipBank(std::string clipListFile) : clipListFile_(std::move(clipListFile)) {}

std::shared_ptr<const Pcm> ClipBank::synthesize(const std::shared_ptr<const AudioClip>& clip) {
    auto it = entries_.find(clip.get());
    // A null entry does not count as a hit: a recipe known to be faulty is read again, so this
    // caller gets the exception too.
    if (it != entries_.end() && it->second.pcm) return it->second.pcm;
    // Recipes name no classes, objects or other clips.
    static const ClassRegistry kNoClasses;
    PlainReader reader(clipListFile_, kNoClasses);
    // These scopes rebuild the path clips, then the name, for fault messages.
    FieldReader::Scope list(reader, "clips");
    FieldReader::Scope item(reader, clip->name);
    auto pcm = std::make_shared<const Pcm>(synth_.render(readClipRecipe(clip->recipe, reader)));
    entries_[clip.get()] = {clip, pcm};
    return pcm;
}

std::shared_ptr<const Pcm> ClipBank::find(const std::shared_ptr<const AudioClip>& clip) {
    auto it = entries_.find(clip.get());
    if (it != entries_.end()) return it->second.pcm;
    try {
        return synthesize(clip);
    } catch (const ContentError& e) {
        Log::error(std::string("ClipBank: ") + e.what() + "; the clip stays silent");
        entries_[clip.get()] = {clip, nullptr};
        return nullptr;
    }
}

void ClipBank::release(const std::shared_ptr<const AudioClip>& clip) {
    auto it = entries_.find(clip.get());
    if (it != entries_.end() && it->second.pcm) entries_.erase(it);
}

}  // namespace sl
