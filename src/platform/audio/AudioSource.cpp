/*
 * Keeps the playback state of a source. Play, pause and stop only change flags;
 * AudioSystem::update reads them later and brings the device voice in line. One-shots leave the
 * flags alone and go straight to the system. Without a device, update here runs the clock that
 * ends a clip.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace sl {

// The fields bind to the members, not the setters, so a value arriving this way skips
// setSpatialBlend's clamp; AudioSystem::place clamps the blend again.
void AudioSource::describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip_);
    c.field("volume", &AudioSource::volume_);
    c.field("pitch", &AudioSource::pitch_);
    c.field("loop", &AudioSource::loop_);
    c.field("mute", &AudioSource::mute_);
    c.field("playOnAwake", &AudioSource::playOnAwake_);
    c.field("spatialBlend", &AudioSource::spatialBlend_);
    c.field("minDistance", &AudioSource::minDistance_);
    c.field("maxDistance", &AudioSource::maxDistance_);
    c.runtime("isPlaying", &AudioSource::playing_);
    c.runtime("oneShotCount", &AudioSource::oneShotCount_);
    c.runtime("lastOneShot", &AudioSource::lastOneShot_);
    c.op("Play", &AudioSource::play);
    c.op("Stop", &AudioSource::stop);
    c.op("Pause", &AudioSource::pause);
    c.op("UnPause", &AudioSource::unPause);
}

AudioSource::~AudioSource() {
    if (system_) system_->detach(*this);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::join() {
    if (system_) return;
    if (AudioSystem* system = engine().service<AudioSystem>()) system->attach(*this);
}

void AudioSource::onEnable() {
    join();
    if (playOnAwake_) play();
}

void AudioSource::start() {
    // Scenes may be built before the program provides its audio system.
    join();
}

// Detaching also clears system_, so the next onEnable joins afresh.
void AudioSource::onDisable() {
    playing_ = false;
    paused_ = false;
    if (system_) system_->detach(*this);
}

// Playing again while playing or paused restarts the clip; the raised generation tells
// AudioSystem::sync, since playing_ alone would look unchanged.
void AudioSource::play() {
    if (!isActiveAndEnabled() || !clip_) return;
    playing_ = true;
    paused_ = false;
    playedSeconds_ = 0.0;
    ++playGeneration_;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!isActiveAndEnabled() || !clip) return;
    ++oneShotCount_;
    lastOneShot_ = clip->name;
    if (system_) system_->playOneShot(*this, clip, volumeScale);
}

void AudioSource::update() {
    // With a device, the device's voice decides when the clip has ended.
    if (system_ && system_->hasDevice()) return;
    if (!playing_ || paused_ || loop_ || !clip_) return;
    // At pitch 2 a clip of 3 seconds ends after 1.5 seconds of real time.
    playedSeconds_ += time().unscaledDeltaTime * std::abs(pitch_);
    if (playedSeconds_ >= clip_->length) playing_ = false;
}

}  // namespace sl
