#pragma once

#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// Plays clips from its object. Playback runs on real time, not game time, so a paused game
/// still finishes its sounds. A source on an inactive object or disabled plays nothing.
class AudioSource final : public Behaviour {
public:
    static void describe(ClassBuilder<AudioSource>& c);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }

    /// Starts `clip` from its beginning.
    void play();
    void stop();
    void pause();
    void unPause();
    /// Plays `clip` once over whatever else plays, at `volumeScale` of the source's volume.
    void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    /// True while the main clip plays (not paused, not finished).
    bool isPlaying() const { return playing_ && !paused_; }
    /// One-shot clips started since the scene began.
    int oneShotCount() const { return oneShotCount_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double playedSeconds_ = 0.0;
    int oneShotCount_ = 0;
    std::string lastOneShot_;
};

}  // namespace sl
