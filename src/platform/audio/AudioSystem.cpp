/*
 * Drives OpenAL from the state of the joined audio sources. Once a frame, update takes the ears
 * from the listener, then sync compares each source with its main voice and starts, adjusts,
 * pauses or frees it. One-shots are set up once, when asked for, and not followed afterwards.
 * Without an output, the buffers and voices stay null and the methods that need them return early.
 */
#include "platform/audio/AudioSystem.hpp"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AlOutput.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/ClipBuffers.hpp"
#include "platform/audio/VoicePool.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace sl {
namespace {

// OpenAL refuses a pitch of 0 or below; a negative pitch plays forwards, as the source's own clock counts it.
constexpr float kMinPitch = 0.01f;

// A pitch of -2 gives 2, and 0 gives 0.01.
float alPitch(float pitch) {
    return std::max(kMinPitch, std::abs(pitch));
}

}  // namespace

// The reason is passed either way but logged only when no output came.
AudioSystem::AudioSystem(const AudioSettings& settings)
    : AudioSystem(settings.headless ? nullptr : AlOutput::openDefault(), settings,
                  settings.headless ? "Audio: headless run, no sound device opened; the game runs silent"
                                    : "Audio: no sound device found; the game runs silent") {}

// Plain new is used because the constructor is private and make_unique cannot reach it. The
// headless setting is not looked at here.
std::unique_ptr<AudioSystem> AudioSystem::loopback(int sampleRate, const AudioSettings& settings) {
    return std::unique_ptr<AudioSystem>(new AudioSystem(AlOutput::openLoopback(sampleRate), settings,
                                                        "Audio: OpenAL has no loopback device; the game runs silent"));
}

AudioSystem::AudioSystem(std::unique_ptr<AlOutput> output, const AudioSettings& settings, const char* silentReason)
    : bank_(settings.clipListFile), output_(std::move(output)) {
    if (!output_) {
        Log::info(silentReason);
        return;
    }
    Log::info("Audio: playing on \"" + output_->name() + "\"");
    buffers_ = std::make_unique<ClipBuffers>(bank_);
    // The buffers and the voices need the context that the output has made current, so they come
    // after the check above.
    voices_ = std::make_unique<VoicePool>(settings.voices);
    // Sources are placed relative to the ears, so the AL listener itself never moves.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

// Sources may outlive the system; clearing their pointer keeps their own onDisable and destructor
// from calling into it.
AudioSystem::~AudioSystem() {
    for (auto& [source, main] : sources_)
        source->system_ = nullptr;
}

void AudioSystem::attach(AudioSource& source) {
    source.system_ = this;
    sources_.try_emplace(&source);
}

// Gives back the main voice only. One-shots are not recorded per source, so they are left to the
// pool.
void AudioSystem::detach(AudioSource& source) {
    auto it = sources_.find(&source);
    if (it == sources_.end()) return;
    if (voices_ && it->second.voice) voices_->give(it->second.voice);
    sources_.erase(it);
    source.system_ = nullptr;
}

// The ears must be set before the sources are synced, as place measures from them.
void AudioSystem::update(Engine& engine) {
    if (!output_) return;
    if (const AudioListener* listener = engine.findFirst<AudioListener>())
        ears_ = {listener->gameObject().position(), listener->gameObject().rotation()};
    else
        ears_ = {};
    voices_->reapOneShots();
    for (auto& [source, main] : sources_)
        sync(*source, main);
}

void AudioSystem::sync(AudioSource& source, MainVoice& main) {
    // A fresh entry has generation 0, so a source that called play before joining (generation 1,
    // say) starts here at its first sync. One that stopped in the meantime only has its count
    // taken over.
    if (main.generation != source.playGeneration_) {
        main.generation = source.playGeneration_;
        if (source.playing_) start(source, main);
    }
    if (!main.voice) return;
    if (!source.playing_) {
        voices_->give(main.voice);
        main.voice = 0;
        return;
    }
    alSourcef(main.voice, AL_GAIN, source.mute_ ? 0.0f : source.volume_);
    alSourcef(main.voice, AL_PITCH, alPitch(source.pitch_));
    alSourcei(main.voice, AL_LOOPING, source.loop_ ? AL_TRUE : AL_FALSE);
    place(main.voice, source);
    ALint state = AL_STOPPED;
    alGetSourcei(main.voice, AL_SOURCE_STATE, &state);
    // The state is read after a possible start, so a source played and paused within one frame is
    // started above and held here. A paused source keeps its voice.
    if (source.paused_ && state == AL_PLAYING) {
        alSourcePause(main.voice);
    } else if (!source.paused_ && state == AL_PAUSED) {
        alSourcePlay(main.voice);
    } else if (state == AL_STOPPED && !source.paused_) {
        // The device finished the clip: the source stops with it.
        source.playing_ = false;
        voices_->give(main.voice);
        main.voice = 0;
    }
}

void AudioSystem::start(AudioSource& source, MainVoice& main) {
    const std::uint32_t buffer = buffers_->buffer(source.clip_);
    // A voice is taken only once there is a buffer, so a faulty clip never occupies one. On a
    // restart the voice already held is used again.
    if (!main.voice && buffer) main.voice = voices_->take(VoiceUse::Main);
    if (!buffer || !main.voice) {
        // Nothing can play it (a faulty clip, every voice busy): the source stops at once.
        source.playing_ = false;
        return;
    }
    // OpenAL refuses to change the buffer of a source that is playing or paused, so a restarted
    // voice is stopped first.
    alSourceStop(main.voice);
    alSourcei(main.voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(main.voice);
}

void AudioSystem::playOneShot(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!output_) return;
    const std::uint32_t buffer = buffers_->buffer(clip);
    if (!buffer) return;
    const std::uint32_t voice = voices_->take(VoiceUse::OneShot);
    if (!voice) return;
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    // A negative scale counts as 0, since OpenAL refuses a negative gain. Volume 0.5 at scale 1.5
    // gives 0.75.
    alSourcef(voice, AL_GAIN, source.mute_ ? 0.0f : source.volume_ * std::max(0.0f, volumeScale));
    alSourcef(voice, AL_PITCH, alPitch(source.pitch_));
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    place(voice, source);
    alSourcePlay(voice);
}

void AudioSystem::place(std::uint32_t voice, const AudioSource& source) const {
    // The offset from the ears in their own frame, scaled by the blend: 0 sits on the ears (2D),
    // 1 is the true place. Our z points forwards, OpenAL's backwards.
    const Vec3 offset = glm::inverse(ears_.rotation) * (source.gameObject().position() - ears_.position) *
                        std::clamp(source.spatialBlend_, 0.0f, 1.0f);
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice, AL_POSITION, offset.x, offset.y, -offset.z);
    // The reference distance is kept above zero, and a maximum below the minimum is raised to it:
    // 5 and 2 become 5 and 5.
    alSourcef(voice, AL_REFERENCE_DISTANCE, std::max(0.01f, source.minDistance_));
    alSourcef(voice, AL_MAX_DISTANCE, std::max(source.minDistance_, source.maxDistance_));
}

bool AudioSystem::renderMix(std::int16_t* interleaved, int frames) {
    return output_ && output_->render(interleaved, frames);
}

int AudioSystem::voicesInUse() const {
    return voices_ ? voices_->inUse() : 0;
}

}  // namespace sl
