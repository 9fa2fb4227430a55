/*
 * Parses a JSON recipe into a ClipRecipe and rejects what the synthesizer should not be given.
 * readClipRecipe walks down through layers, music with its tracks, and the echo; at each level a
 * RecipeObject first refuses unknown keys, then hands out values checked against their range. The
 * shared FieldReader carries the JSON path, which the nested scopes extend, so a fault names the
 * exact value. Faults are expected to leave by exception: the code after a fail relies on the
 * check having passed.
 */
#include "platform/audio/ClipRecipe.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <sstream>
#include <string>

#include "platform/data/FieldCodec.hpp"

namespace sl {

template <>
struct EnumNames<Wave> {
    static constexpr std::array names{"sine", "square", "saw", "triangle", "noise"};
};

namespace {

// Ten minutes; it bounds the clip, the start and length of a layer, and the envelope times alike.
constexpr float kMaxSeconds = 600.0f;
constexpr float kMaxFrequency = 20000.0f;

/// The members of one JSON object of a recipe: unknown keys are faults (they are usually typos),
/// and every value is checked against its range at its own JSON path.
class RecipeObject {
public:
    using Keys = std::span<const std::string_view>;

    // Two key lists are taken so that layers and tracks can share kToneKeys and add their own. The
    // object keeps references only, so the JSON and the reader must outlive it.
    RecipeObject(const Json& json, FieldReader& reader, Keys keys, Keys moreKeys = {}) : json_(json), reader_(reader) {
        if (!json.is_object()) reader.fail(Fault::WrongType, "expected an object, found " + json.dump());
        auto known = [](Keys list, const std::string& key) {
            return std::find(list.begin(), list.end(), key) != list.end();
        };
        for (const auto& [key, value] : json.items()) {
            if (!known(keys, key) && !known(moreKeys, key)) {
                FieldReader::Scope at(reader, key);
                reader.fail(Fault::UnknownField, "a recipe has no value called \"" + key + "\"");
            }
        }
    }

    bool has(const char* key) const { return json_.contains(key); }

    // The fallback is returned as it is, without the range check; only a value written in the
    // recipe is checked.
    float number(const char* key, float fallback, float min, float max) const {
        if (!has(key)) return fallback;
        FieldReader::Scope at(reader_, key);
        float value = 0.0f;
        FieldCodec<float>::read(json_[key], value, reader_);
        // Written as a negation so that a NaN, which fails both comparisons, is refused as well.
        if (!(value >= min && value <= max))
            reader_.fail(Fault::IndexOutOfRange,
                         "expected a number from " + text(min) + " to " + text(max) + ", found " + json_[key].dump());
        return value;
    }

    int whole(const char* key, int fallback, int min, int max) const {
        if (!has(key)) return fallback;
        FieldReader::Scope at(reader_, key);
        int value = 0;
        FieldCodec<int>::read(json_[key], value, reader_);
        if (value < min || value > max)
            reader_.fail(Fault::IndexOutOfRange, "expected a whole number from " + std::to_string(min) + " to " +
                                                     std::to_string(max) + ", found " + json_[key].dump());
        return value;
    }

    template <class T>
    T value(const char* key, T fallback) const {
        // No range is checked here. The fallback is the method's own copy, which the codec
        // overwrites when the key is present.
        if (!has(key)) return fallback;
        FieldReader::Scope at(reader_, key);
        FieldCodec<T>::read(json_[key], fallback, reader_);
        return fallback;
    }

    /// Calls `read(element)` for each element of the array `key`, each at its own path.
    template <class F>
    void forEach(const char* key, F read) const {
        // A missing array counts as empty, so the callback is not called.
        if (!has(key)) return;
        FieldReader::Scope at(reader_, key);
        const Json& list = json_[key];
        if (!list.is_array()) reader_.fail(Fault::WrongType, "expected an array, found " + list.dump());
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldReader::Scope item(reader_, i);
            read(list[i]);
        }
    }

    FieldReader& reader() const { return reader_; }
    const Json& json() const { return json_; }

private:
    // A stream prints 0.95 where std::to_string would print 0.950000, which keeps the range
    // messages short.
    static std::string text(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }

    const Json& json_;
    FieldReader& reader_;
};

// Every object that makes a tone (a layer, a track) takes these keys.
constexpr std::array<std::string_view, 11> kToneKeys{"wave",    "frequency", "sweep", "gain",    "attack",  "decay",
                                                     "sustain", "release",   "fade",  "lowpass", "highpass"};
constexpr std::array<std::string_view, 2> kLayerKeys{"at", "seconds"};
constexpr std::array<std::string_view, 1> kTrackKeys{"pattern"};
constexpr std::array<std::string_view, 3> kMusicKeys{"tempo", "stepsPerBeat", "tracks"};
constexpr std::array<std::string_view, 3> kEchoKeys{"delay", "feedback", "count"};
constexpr std::array<std::string_view, 8> kClipKeys{"seconds", "sampleRate", "loop",  "peak",
                                                    "seed",    "layers",     "music", "echo"};

// The defaults come from Tone itself, passed as fallbacks. A key read here must also stand in
// kToneKeys, or RecipeObject refuses it before it is read.
Tone readTone(const RecipeObject& o) {
    Tone t;
    t.wave = o.value<Wave>("wave", t.wave);
    t.frequency = o.number("frequency", t.frequency, 1.0f, kMaxFrequency);
    t.sweep = o.number("sweep", t.sweep, 0.01f, 100.0f);
    t.gain = o.number("gain", t.gain, 0.0f, 4.0f);
    t.envelope.attack = o.number("attack", t.envelope.attack, 0.0f, kMaxSeconds);
    t.envelope.decay = o.number("decay", t.envelope.decay, 0.0f, kMaxSeconds);
    t.envelope.sustain = o.number("sustain", t.envelope.sustain, 0.0f, 1.0f);
    t.envelope.release = o.number("release", t.envelope.release, 0.0f, kMaxSeconds);
    t.envelope.fade = o.number("fade", t.envelope.fade, 0.0f, kMaxSeconds);
    t.lowpass = o.number("lowpass", t.lowpass, 0.0f, kMaxFrequency);
    t.highpass = o.number("highpass", t.highpass, 0.0f, kMaxFrequency);
    return t;
}

Layer readLayer(const Json& json, FieldReader& reader, double clipSeconds) {
    const RecipeObject o(json, reader, kToneKeys, kLayerKeys);
    Layer layer;
    layer.tone = readTone(o);
    layer.at = o.number("at", 0.0f, 0.0f, kMaxSeconds);
    layer.seconds = o.number("seconds", 0.0f, 0.0f, kMaxSeconds);
    // In a clip of 2 seconds a layer at 1.9 passes and one at 2 is refused. The scope is opened
    // again because the one inside number has closed.
    if (layer.at >= clipSeconds) {
        FieldReader::Scope at(reader, "at");
        reader.fail(Fault::IndexOutOfRange, "a layer starts before the clip ends");
    }
    return layer;
}

// A pattern is a line of steps: a note name ("A2", "C#4"), "x" (the track's own frequency),
// "-" (the note before goes on) or "." (silence); "|" marks bars for the reader's eye only.
Track readTrack(const Json& json, FieldReader& reader) {
    const RecipeObject o(json, reader, kToneKeys, kTrackKeys);
    Track track;
    track.tone = readTone(o);
    FieldReader::Scope at(reader, "pattern");
    if (!o.has("pattern")) reader.fail(Fault::WrongType, "a track gives its steps as a pattern");
    const std::string pattern = o.value<std::string>("pattern", "");
    std::istringstream tokens(pattern);
    std::string token;
    // True while the last note can still be held. A "-" after "." or at the very start is thus
    // just a silent step, and notes.back() is reached only when a note exists. "A2 - . x" gives 4
    // steps: A2 at step 0 for 2 steps, and the track's own frequency at step 3 for 1.
    bool sounding = false;
    while (tokens >> token) {
        // A bar mark takes no step. Tokens are split at white space, so the mark must stand alone:
        // "A2|" is refused as a note.
        if (token == "|") continue;
        if (token == "-") {
            if (sounding) ++track.notes.back().length;
        } else if (token == ".") {
            sounding = false;
        } else {
            const std::optional<float> frequency = token == "x" ? track.tone.frequency : noteFrequency(token);
            if (!frequency) reader.fail(Fault::WrongType, "\"" + token + "\" is no note, x, - or .");
            track.notes.push_back({track.steps, 1, *frequency});
            sounding = true;
        }
        ++track.steps;
    }
    // An empty pattern, or one of bar marks only, ends here. readMusic relies on this, as it
    // divides by the step count.
    if (track.steps == 0) reader.fail(Fault::WrongType, "a pattern has at least one step");
    return track;
}

Music readMusic(const Json& json, FieldReader& reader, const ClipRecipe& clip) {
    const RecipeObject o(json, reader, kMusicKeys);
    Music music;
    music.tempo = o.number("tempo", music.tempo, 20.0f, 400.0f);
    music.stepsPerBeat = o.whole("stepsPerBeat", music.stepsPerBeat, 1, 16);
    o.forEach("tracks", [&](const Json& t) { music.tracks.push_back(readTrack(t, reader)); });
    if (!clip.loop) return music;
    // A loop must end on a step that starts every pattern again, or the seam falls mid-phrase.
    const double steps = clip.seconds * music.tempo / 60.0 * music.stepsPerBeat;
    const long whole = std::lround(steps);
    // The tolerance absorbs floating-point rounding, not real misfits: 2.1 seconds at the same
    // tempo gives 16.8 steps and fails.
    if (std::abs(steps - static_cast<double>(whole)) > 1e-3)
        reader.fail(Fault::WrongType,
                    "a looping clip lasts a whole number of steps; it lasts " + std::to_string(steps) + " steps");
    FieldReader::Scope tracks(reader, "tracks");
    for (std::size_t i = 0; i < music.tracks.size(); ++i) {
        FieldReader::Scope item(reader, i);
        if (whole % music.tracks[i].steps != 0)
            reader.fail(Fault::WrongType, "the pattern of " + std::to_string(music.tracks[i].steps) +
                                              " steps does not fill the loop of " + std::to_string(whole) +
                                              " steps a whole number of times");
    }
    return music;
}

Echo readEcho(const Json& json, FieldReader& reader) {
    const RecipeObject o(json, reader, kEchoKeys);
    Echo echo;
    echo.delay = o.number("delay", echo.delay, 0.001f, 10.0f);
    echo.feedback = o.number("feedback", echo.feedback, 0.0f, 0.95f);
    echo.count = o.whole("count", echo.count, 1, 16);
    return echo;
}

}  // namespace

ClipRecipe readClipRecipe(const Json& json, FieldReader& reader) {
    const RecipeObject o(json, reader, kClipKeys);
    ClipRecipe clip;
    {
        FieldReader::Scope at(reader, "seconds");
        if (!o.has("seconds")) reader.fail(Fault::WrongType, "a recipe gives its length in seconds");
    }
    // The length and the loop flag must be read before the layers and the music, which are checked
    // against them.
    clip.seconds = o.number("seconds", 0.0f, 0.001f, kMaxSeconds);
    clip.sampleRate = o.whole("sampleRate", clip.sampleRate, 8000, 48000);
    clip.loop = o.value<bool>("loop", false);
    clip.peak = o.number("peak", clip.peak, 0.01f, 1.0f);
    // The upper limit, 2 to the power 30, fits an int, and the lower one is 0, so the cast to
    // unsigned keeps the value.
    clip.seed = static_cast<std::uint32_t>(o.whole("seed", static_cast<int>(clip.seed), 0, 1 << 30));
    o.forEach("layers", [&](const Json& l) { clip.layers.push_back(readLayer(l, reader, clip.seconds)); });
    if (o.has("music")) {
        FieldReader::Scope at(reader, "music");
        clip.music = readMusic(json["music"], reader, clip);
    }
    if (o.has("echo")) {
        FieldReader::Scope at(reader, "echo");
        clip.echo = readEcho(json["echo"], reader);
    }
    if (clip.layers.empty() && !clip.music) reader.fail(Fault::WrongType, "a recipe has layers or music");
    return clip;
}

// Reads a capital letter A to G, an optional # or b, and one octave digit 0 to 8; anything else
// gives nullopt. The result is in equal temperament around A4 = 440 Hz.
std::optional<float> noteFrequency(std::string_view name) {
    // Semitones above C, because the octave number changes at C and not at A.
    static constexpr std::array<int, 7> kSemitoneOfLetter{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitoneOfLetter[static_cast<std::size_t>(name[0] - 'A')];
    std::size_t i = 1;
    // The index moves on only past a sharp or flat. The semitone may leave 0 to 11 without harm:
    // Cb4 becomes -1 and lands on the key of B3.
    if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
    // Exactly one character must be left. The length is tested first, so "A#" is refused before
    // its missing digit is read, and "A10" fails as too long.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
    // A4 gives 12 * 5 + 9 = 69, the MIDI key of 440 Hz. A2 gives 45, which is 24 semitones lower,
    // so 110 Hz.
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

}  // namespace sl
