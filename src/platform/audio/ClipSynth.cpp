#include "platform/audio/ClipSynth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sl {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kTailFadeSeconds = 0.004f;
constexpr float kDcCutoffHz = 10.0f;

/// Small, fast and the same on every machine: noise must not change between runs.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        if (state_ == 0) state_ = 1;
    }
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

/// A one-pole low-pass; its high-pass is the input less the low-passed part.
class OnePole {
public:
    OnePole(float cutoff, int sampleRate)
        : coefficient_(cutoff > 0.0f ? 1.0f - std::exp(static_cast<float>(-kTwoPi) * cutoff / sampleRate) : 1.0f) {}
    float lowpass(float x) { return state_ += coefficient_ * (x - state_); }
    float highpass(float x) { return x - lowpass(x); }

private:
    float coefficient_;
    float state_ = 0.0f;
};

/// sin(2 pi phase) for phase in [0, 1), well within 16-bit precision and several times
/// faster than std::sin.
float sineOfPhase(double phase) {
    // Fold to [-0.25, 0.25] of a cycle, where sine is odd and an odd polynomial fits it.
    double x = phase < 0.5 ? phase : phase - 1.0;
    if (x > 0.25) x = 0.5 - x;
    if (x < -0.25) x = -0.5 - x;
    const double t = kTwoPi * x;
    const double t2 = t * t;
    return static_cast<float>(t * (1.0 + t2 * (-1.0 / 6 + t2 * (1.0 / 120 + t2 * (-1.0 / 5040 + t2 / 362880)))));
}

/// Fills `out` with one wave whose phase step grows by `glide` a sample.
template <class Shape>
void fillCycles(std::vector<float>& out, double step, double glide, Shape shape) {
    double phase = 0.0;
    for (float& x : out) {
        x = shape(phase);
        phase += step;
        if (phase >= 1.0) phase -= std::floor(phase);
        step *= glide;
    }
}

void fillWave(Wave wave, double step, double glide, std::uint32_t seed, std::vector<float>& out) {
    switch (wave) {
        case Wave::Sine: fillCycles(out, step, glide, sineOfPhase); return;
        case Wave::Square: fillCycles(out, step, glide, [](double p) { return p < 0.5 ? 1.0f : -1.0f; }); return;
        case Wave::Saw:
            fillCycles(out, step, glide, [](double p) { return static_cast<float>(2.0 * p - 1.0); });
            return;
        case Wave::Triangle:
            fillCycles(out, step, glide, [](double p) { return static_cast<float>(1.0 - 4.0 * std::abs(p - 0.5)); });
            return;
        case Wave::Noise: {
            NoiseSource noise(seed);
            for (float& x : out)
                x = noise.next();
            return;
        }
    }
}

/// Multiplies `out` by the envelope and `gain`: attack, decay and release as straight
/// segments around the sustain level, the exponential fade on top.
void applyEnvelope(const Envelope& e, float gain, int rate, std::vector<float>& out) {
    const std::size_t n = out.size();
    auto samples = [&](float seconds) {
        return std::min(n, static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    };
    const std::size_t attackEnd = samples(e.attack);
    const std::size_t decayEnd = std::min(n, attackEnd + samples(e.decay));
    const std::size_t release = samples(e.release);
    const float fadeStep = e.fade > 0.0f ? std::exp(-1.0f / (e.fade * static_cast<float>(rate))) : 1.0f;
    float fade = gain;
    for (std::size_t i = 0; i < n; ++i) {
        float level = e.sustain;
        if (i < attackEnd)
            level = static_cast<float>(i) / static_cast<float>(attackEnd);
        else if (i < decayEnd)
            level = 1.0f -
                    (1.0f - e.sustain) * static_cast<float>(i - attackEnd) / static_cast<float>(decayEnd - attackEnd);
        if (i + release >= n) level *= static_cast<float>(n - i) / static_cast<float>(release + 1);
        out[i] *= level * fade;
        fade *= fadeStep;
    }
}

/// Adds `part` times `gain` into `mix` from `start`; a loop wraps what runs past the end to the start.
void addAt(std::vector<float>& mix, std::size_t start, const std::vector<float>& part, bool wrap, float gain = 1.0f) {
    const std::size_t n = mix.size();
    for (std::size_t i = 0; i < part.size(); ++i) {
        std::size_t j = start + i;
        if (j >= n) {
            if (!wrap) return;
            j %= n;
        }
        mix[j] += part[i] * gain;
    }
}

std::size_t toSamples(double seconds, int rate) {
    return static_cast<std::size_t>(std::llround(seconds * rate));
}

}  // namespace

Pcm ClipSynth::render(const ClipRecipe& recipe) {
    sampleRate_ = recipe.sampleRate;
    std::vector<float> mix(std::max<std::size_t>(1, toSamples(recipe.seconds, sampleRate_)), 0.0f);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        const Layer& layer = recipe.layers[i];
        const std::size_t start = toSamples(layer.at, sampleRate_);
        const std::size_t length = layer.seconds > 0.0f ? toSamples(layer.seconds, sampleRate_) : mix.size() - start;
        addAt(mix, start,
              renderTone(layer.tone, layer.tone.frequency, length, recipe.seed + static_cast<std::uint32_t>(i)),
              recipe.loop);
    }
    if (recipe.music) addMusic(recipe, mix);
    finish(recipe, mix);

    Pcm pcm;
    pcm.sampleRate = sampleRate_;
    pcm.samples.resize(mix.size());
    std::transform(mix.begin(), mix.end(), pcm.samples.begin(), [](float x) {
        return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

std::vector<float> ClipSynth::renderTone(const Tone& tone, float frequency, std::size_t length,
                                         std::uint32_t seed) const {
    std::vector<float> out(length);
    // The glide is exponential: one multiplication of the phase step a sample.
    const double glide = length > 1 ? std::pow(static_cast<double>(tone.sweep), 1.0 / static_cast<double>(length)) : 1;
    fillWave(tone.wave, static_cast<double>(frequency) / sampleRate_, glide, seed, out);
    if (tone.lowpass > 0.0f) {
        OnePole low(tone.lowpass, sampleRate_);
        for (float& x : out)
            x = low.lowpass(x);
    }
    if (tone.highpass > 0.0f) {
        OnePole high(tone.highpass, sampleRate_);
        for (float& x : out)
            x = high.highpass(x);
    }
    applyEnvelope(tone.envelope, tone.gain, sampleRate_, out);
    return out;
}

void ClipSynth::addMusic(const ClipRecipe& recipe, std::vector<float>& mix) const {
    const Music& music = *recipe.music;
    const double stepSamples = sampleRate_ * 60.0 / (music.tempo * music.stepsPerBeat);
    for (std::size_t t = 0; t < music.tracks.size(); ++t) {
        const Track& track = music.tracks[t];
        const double patternSamples = stepSamples * track.steps;
        for (std::size_t n = 0; n < track.notes.size(); ++n) {
            const Note& note = track.notes[n];
            // Every repeat of a note sounds the same: make it once, place it many times.
            const std::uint32_t seed =
                recipe.seed + 1000u * static_cast<std::uint32_t>(t + 1) + static_cast<std::uint32_t>(n);
            const std::vector<float> sound =
                renderTone(track.tone, note.frequency, static_cast<std::size_t>(stepSamples * note.length), seed);
            for (double start = note.step * stepSamples; start < static_cast<double>(mix.size());
                 start += patternSamples)
                addAt(mix, static_cast<std::size_t>(std::llround(start)), sound, recipe.loop);
        }
    }
}

void ClipSynth::finish(const ClipRecipe& recipe, std::vector<float>& mix) const {
    if (recipe.echo) {
        const std::vector<float> dry = mix;
        float gain = 1.0f;
        for (int k = 1; k <= recipe.echo->count; ++k) {
            gain *= recipe.echo->feedback;
            addAt(mix, toSamples(static_cast<double>(recipe.echo->delay) * k, sampleRate_), dry, recipe.loop, gain);
        }
    }
    if (recipe.loop) {
        // A loop has no start to settle a filter from: take its mean away instead.
        double sum = 0.0;
        for (float x : mix)
            sum += x;
        const auto mean = static_cast<float>(sum / static_cast<double>(mix.size()));
        for (float& x : mix)
            x -= mean;
    } else {
        OnePole dc(kDcCutoffHz, sampleRate_);
        for (float& x : mix)
            x = dc.highpass(x);
        // Cut-off echoes and filter tails would click at the end: fade them out.
        const std::size_t tail = std::min(mix.size(), toSamples(kTailFadeSeconds, sampleRate_));
        for (std::size_t i = 0; i < tail; ++i)
            mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
    }
    float peak = 0.0f;
    for (float x : mix)
        peak = std::max(peak, std::abs(x));
    if (peak <= 0.0f) return;
    const float scale = recipe.peak / peak;
    for (float& x : mix)
        x *= scale;
}

}  // namespace sl
