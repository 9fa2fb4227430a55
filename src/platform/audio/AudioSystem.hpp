#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/ClipBank.hpp"
#include "platform/core/Math.hpp"

namespace sl {

class AlOutput;
class AudioSource;
class ClipBuffers;
class Engine;
class VoicePool;

/// How the audio system starts.
struct AudioSettings {
    bool headless = false;                                  ///< open no device at all: the game runs silent
    int voices = 32;                                        ///< OpenAL sources shared by every audio source
    std::string clipListFile = "content/audio/clips.json";  ///< the name recipe faults are reported under
};

/// The game's sound: one OpenAL device, the clips' buffers and a pool of voices. The program owns
/// it, provides it with `engine.provide<AudioSystem>` and calls `update` after every
/// `engine.step`; it must outlive that engine or be withdrawn first. Audio sources find it
/// themselves. Without a device (none found, or a headless run) it logs one line and stays
/// silent: sources then keep their state on their own clock.
class AudioSystem {
public:
    /// Opens the default device unless `settings.headless`.
    explicit AudioSystem(const AudioSettings& settings = {});
    /// A system playing into a loopback device that `renderMix` pulls (tests, captures); silent,
    /// with its one log line, when OpenAL lacks the extension.
    static std::unique_ptr<AudioSystem> loopback(int sampleRate, const AudioSettings& settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// True when a device plays: sources then take their playing state from it.
    bool hasDevice() const { return output_ != nullptr; }
    /// Once a frame, after the engine's step: moves the listener to the first active
    /// `AudioListener` and brings every device voice in line with its audio source (clip, play,
    /// pause, stop, loop, mute, volume, pitch, place); a source whose clip has ended stops.
    void update(Engine& engine);
    /// Mixes the next `frames` stereo frames of a loopback system into `interleaved`; false
    /// (nothing written) for any other system.
    bool renderMix(std::int16_t* interleaved, int frames);
    /// The samples of every clip; use it to check or prepare clips before they play.
    ClipBank& clips() { return bank_; }
    /// Voices playing now (main clips and one-shots).
    int voicesInUse() const;

private:
    friend class AudioSource;

    struct MainVoice {
        std::uint32_t voice = 0;       ///< 0: none held
        std::uint64_t generation = 0;  ///< the source's play count the voice last started for
    };
    struct Ears {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    AudioSystem(std::unique_ptr<AlOutput> output, const AudioSettings& settings, const char* silentReason);

    // Called by audio sources.
    void attach(AudioSource& source);
    void detach(AudioSource& source);
    void playOneShot(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale);

    void sync(AudioSource& source, MainVoice& main);
    void start(AudioSource& source, MainVoice& main);
    void place(std::uint32_t voice, const AudioSource& source) const;

    ClipBank bank_;
    std::unique_ptr<AlOutput> output_;
    // Buffers go after the voices that play them, and both before the output.
    std::unique_ptr<ClipBuffers> buffers_;
    std::unique_ptr<VoicePool> voices_;
    std::unordered_map<AudioSource*, MainVoice> sources_;
    Ears ears_;
};

}  // namespace sl
