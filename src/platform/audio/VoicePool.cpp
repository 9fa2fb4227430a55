/*
 * Hands out a fixed set of OpenAL sources and takes them back. A voice leaves Free through take
 * and returns to it through give, which reapOneShots also uses for one-shots that have stopped.
 * Callers know a voice by its OpenAL source name, with 0 meaning none.
 */
#include "platform/audio/VoicePool.hpp"

#include <AL/al.h>

#include <algorithm>

namespace sl {

VoicePool::VoicePool(int count) {
    // Clears an error left by earlier AL calls, which the check below would otherwise take for a
    // failed source.
    alGetError();
    for (int i = 0; i < count; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        voices_.push_back({source});
    }
}

VoicePool::~VoicePool() {
    for (Voice& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
}

std::uint32_t VoicePool::take(VoiceUse use) {
    auto freeVoice =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.use == VoiceUse::Free; });
    if (freeVoice == voices_.end()) {
        // Every voice busy: the one-shot that has played longest matters least.
        Voice* oldest = nullptr;
        for (Voice& v : voices_)
            if (v.use == VoiceUse::OneShot && (!oldest || v.takenAt < oldest->takenAt)) oldest = &v;
        if (!oldest) return 0;
        give(oldest->source);
        freeVoice = voices_.begin() + (oldest - voices_.data());
    }
    freeVoice->use = use;
    // The stamp only ever grows, so a smaller one was taken earlier: of one-shots stamped 3 and 7,
    // the one with 3 is cut.
    freeVoice->takenAt = ++taken_;
    return freeVoice->source;
}

void VoicePool::give(std::uint32_t voice) {
    Voice* v = find(voice);
    if (!v) return;
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    v->use = VoiceUse::Free;
}

void VoicePool::reapOneShots() {
    for (Voice& v : voices_) {
        if (v.use != VoiceUse::OneShot) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // A one-shot that is paused, or has not been played yet, is not in this state and keeps
        // its voice.
        if (state == AL_STOPPED) give(v.source);
    }
}

int VoicePool::inUse() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.use != VoiceUse::Free; }));
}

VoicePool::Voice* VoicePool::find(std::uint32_t source) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; });
    return it == voices_.end() ? nullptr : &*it;
}

}  // namespace sl
