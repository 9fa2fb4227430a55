#pragma once

#include <cstdint>
#include <vector>

namespace sl {

/// What a pooled voice is doing.
enum class VoiceUse { Free, Main, OneShot };

/// A fixed set of OpenAL sources (voices) shared by every audio source: a main clip holds its
/// voice until it stops, one-shots give theirs back when they end. Needs a current AL context.
class VoicePool {
public:
    /// Makes up to `count` voices (fewer when the device allows fewer).
    explicit VoicePool(int count);
    ~VoicePool();
    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;

    /// A free voice for `use`, else the oldest one-shot's voice (cut short); 0 when every voice
    /// holds a main clip.
    std::uint32_t take(VoiceUse use);
    /// Stops `voice`, unbinds its clip and frees it.
    void give(std::uint32_t voice);
    /// Frees the voices of one-shots that have ended.
    void reapOneShots();
    /// Voices not free.
    int inUse() const;

private:
    struct Voice {
        std::uint32_t source = 0;
        VoiceUse use = VoiceUse::Free;
        std::uint64_t takenAt = 0;  ///< order of taking, to find the oldest one-shot
    };

    Voice* find(std::uint32_t source);

    std::vector<Voice> voices_;
    std::uint64_t taken_ = 0;
};

}  // namespace sl
