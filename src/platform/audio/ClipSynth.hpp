#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/ClipRecipe.hpp"

namespace sl {

/// The samples of one clip: 16-bit signed mono.
struct Pcm {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    /// The length in seconds.
    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

/// Makes the samples of a recipe. The same recipe always gives the same samples (noise is
/// seeded); the mix is scaled to the recipe's peak, free of offset, and a one-shot fades to 0
/// at its end while a loop's end runs into its start.
class ClipSynth {
public:
    /// The clip of `recipe` at its sample rate, exactly `round(seconds * sampleRate)` samples long.
    Pcm render(const ClipRecipe& recipe);

private:
    std::vector<float> renderTone(const Tone& tone, float frequency, std::size_t length, std::uint32_t seed) const;
    void addMusic(const ClipRecipe& recipe, std::vector<float>& mix) const;
    void finish(const ClipRecipe& recipe, std::vector<float>& mix) const;

    int sampleRate_ = 44100;  ///< of the clip being made
};

}  // namespace sl
