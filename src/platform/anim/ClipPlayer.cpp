/*
 * Plays one keyframed clip at a time by writing its sampled poses straight to the objects. Waking
 * gives each clip a playback record holding its speed, clock and running flag; calls by name then
 * go through find to that record. Starting a clip only resets the record, and the late update
 * moves the clock and applies the pose. Playing before awake has built the records finds nothing
 * and returns false.
 */
#include "platform/anim/ClipPlayer.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

void ClipPlayer::describe(ClassBuilder<ClipPlayer>& c) {
    c.field("clips", &ClipPlayer::clips_);
    c.field("defaultClip", &ClipPlayer::defaultClip_);
    c.field("playAutomatically", &ClipPlayer::playAutomatically_);
    c.runtime("playingClip", &ClipPlayer::playingClip_);
    c.op("Play", &ClipPlayer::play);
    c.op("PlayDefault", &ClipPlayer::playDefault);
    c.op("Stop", &ClipPlayer::stop);
}

void ClipPlayer::awake() {
    // The default clip can be played by name too, even when the list leaves it out.
    std::vector<std::shared_ptr<const AnimationClip>> all = clips_;
    // Compared by pointer, so a default already in the list does not get a second record.
    if (defaultClip_ && std::find(all.begin(), all.end(), defaultClip_) == all.end()) all.push_back(defaultClip_);
    for (auto& clip : all)
        if (clip) playbacks_.push_back({.clip = clip});
}

void ClipPlayer::onEnable() {
    // This runs on every enabling, so switching the object off and on restarts the default clip.
    if (playAutomatically_) playDefault();
}

bool ClipPlayer::play(const std::string& name) {
    // Looked up before anything is stopped, so an unknown name leaves the running clip alone.
    Playback* playback = find(name);
    if (!playback) return false;
    start(*playback);
    return true;
}

bool ClipPlayer::playDefault() {
    return defaultClip_ && play(defaultClip_->name);
}

void ClipPlayer::stop() {
    for (Playback& playback : playbacks_)
        playback.playing = false;
    playingClip_.clear();
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(playbacks_.begin(), playbacks_.end(), [](const Playback& p) { return p.playing; });
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const Playback* playback = find(name);
    return playback && playback->playing;
}

float ClipPlayer::clipLength(std::string_view name) const {
    const Playback* playback = find(name);
    return playback ? playback->clip->length : 0.0f;
}

void ClipPlayer::setSpeed(std::string_view name, float speed) {
    if (Playback* playback = find(name)) playback->speed = speed;
}

float ClipPlayer::speed(std::string_view name) const {
    const Playback* playback = find(name);
    return playback ? playback->speed : 1.0f;
}

void ClipPlayer::lateUpdate() {
    for (Playback& playback : playbacks_) {
        if (!playback.playing) continue;
        playback.elapsed += static_cast<float>(time().deltaTime) * playback.speed;
        // Posed before the end check so that the final pose is always shown. With a length of 1.0,
        // a clock going from 0.98 to 1.01 is sampled at 1.0, and only then does the clip stop.
        applyPose(playback);
        if (!playback.clip->loop && playback.elapsed >= playback.clip->length) {
            playback.playing = false;
            playingClip_.clear();
        }
    }
}

ClipPlayer::Playback* ClipPlayer::find(std::string_view name) {
    // The first record with the name wins if two clips share it.
    auto it =
        std::find_if(playbacks_.begin(), playbacks_.end(), [&](const Playback& p) { return p.clip->name == name; });
    return it == playbacks_.end() ? nullptr : &*it;
}

const ClipPlayer::Playback* ClipPlayer::find(std::string_view name) const {
    // The cast is harmless because the other overload only searches, and the result is const
    // again.
    return const_cast<ClipPlayer*>(this)->find(name);
}

void ClipPlayer::start(Playback& playback) {
    // Stopping everything first keeps a single clip running. The record's speed is not reset, so
    // an earlier setSpeed still applies.
    stop();
    playback.playing = true;
    playback.elapsed = 0.0f;
    playingClip_ = playback.clip->name;
}

void ClipPlayer::applyPose(const Playback& playback) {
    const float at = playback.clip->clipTime(playback.elapsed);
    for (const ClipTrack& track : playback.clip->tracks) {
        // A track naming a part this model lacks moves nothing, so one clip can serve similar models.
        GameObject* target = track.child.empty() ? &gameObject() : gameObject().findChild(track.child);
        if (!target) continue;
        // The object's present pose stands in for channels without keys, so a clip with only
        // rotations leaves the position wherever it currently is.
        const LocalPose pose = track.sample(at, {target->localPosition(), target->localRotation()});
        target->setLocalPosition(pose.position);
        target->setLocalRotation(pose.rotation);
    }
}

}  // namespace sl
