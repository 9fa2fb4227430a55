#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace sl {

class FieldReader;

/// The shape of an oscillator's cycle; `Noise` ignores the frequency.
enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// Loudness over one sound: a linear attack, a linear decay to the sustain level, a linear
/// release at the end, and optionally an exponential fade (time constant in seconds) on top.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
    float fade = 0.0f;  ///< 0: no exponential fade
};

/// One oscillator through its envelope and filters.
struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;  ///< Hz at the start
    float sweep = 1.0f;        ///< frequency ratio reached at the end (exponential glide)
    float gain = 1.0f;
    Envelope envelope;
    float lowpass = 0.0f;   ///< cut-off in Hz; 0: none
    float highpass = 0.0f;  ///< cut-off in Hz; 0: none
};

/// A tone placed in the clip.
struct Layer {
    Tone tone;
    float at = 0.0f;       ///< start in seconds
    float seconds = 0.0f;  ///< length; 0: to the end of the clip
};

/// One note of a music track, in steps of the pattern.
struct Note {
    int step = 0;
    int length = 1;
    float frequency = 0.0f;
};

/// A line of music: one tone played at each note.
struct Track {
    Tone tone;
    std::vector<Note> notes;
    int steps = 0;  ///< length of the pattern; it repeats to fill the clip
};

/// A step sequence: tempo, subdivision and its tracks (bass, lead, drums).
struct Music {
    float tempo = 120.0f;  ///< beats per minute
    int stepsPerBeat = 2;
    std::vector<Track> tracks;
};

/// Delayed copies of the whole mix, each `feedback` times quieter than the one before.
struct Echo {
    float delay = 0.1f;
    float feedback = 0.3f;
    int count = 3;
};

/// A checked recipe: everything the synthesizer needs to make one clip.
struct ClipRecipe {
    double seconds = 0.0;
    int sampleRate = 44100;  ///< Hz; long music may take 22050 to halve its making
    bool loop = false;       ///< the end runs into the start without a seam
    float peak = 0.8f;       ///< the mix is scaled so its loudest sample reaches this
    std::uint32_t seed = 1;  ///< noise seed
    std::vector<Layer> layers;
    std::optional<Music> music;
    std::optional<Echo> echo;
};

/// Reads and checks the recipe `json`; a fault throws `ContentError` through `reader`, at the
/// JSON path of the faulty value below the reader's current path.
ClipRecipe readClipRecipe(const nlohmann::json& json, FieldReader& reader);

/// The frequency in Hz of a note name such as "A4", "C#3" or "Eb2"; nullopt when it is none.
std::optional<float> noteFrequency(std::string_view name);

}  // namespace sl
