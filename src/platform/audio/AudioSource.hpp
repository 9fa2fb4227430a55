#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class AudioSystem;

/// Plays clips from its object. Playback runs on real time, not game time, so a paused game
/// still finishes its sounds. A source on an inactive object or disabled plays nothing. With an
/// `AudioSystem` that has a device, the device plays the clip and says when it has ended;
/// without one the source keeps the same state on its own clock.
class AudioSource final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AudioSource";
    static void describe(ClassBuilder<AudioSource>& c);
    ~AudioSource() override;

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
    /// 0 plays flat on the listener (UI, music), 1 from the object's place; between, in between.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);

    /// Starts `clip` from its beginning.
    void play();
    /// Ends the main clip.
    void stop();
    /// Holds the main clip where it is, while it plays.
    void pause();
    /// Goes on with a paused main clip.
    void unPause();
    /// Plays `clip` once over whatever else plays, at `volumeScale` of the source's volume.
    void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    /// True while the main clip plays (not paused, not finished).
    bool isPlaying() const { return playing_ && !paused_; }
    /// One-shot clips started since the scene began.
    int oneShotCount() const { return oneShotCount_; }

protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void update() override;

private:
    friend class AudioSystem;

    /// Joins the provided audio system, if any and not yet joined.
    void join();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;   ///< metres within which a 3D sound is at full volume
    float maxDistance_ = 50.0f;  ///< metres beyond which it grows no quieter
    bool playing_ = false;
    bool paused_ = false;
    double playedSeconds_ = 0.0;
    std::uint64_t playGeneration_ = 0;  ///< counts `play` calls, so a restart is seen
    AudioSystem* system_ = nullptr;     ///< the system this source has joined
    int oneShotCount_ = 0;
    std::string lastOneShot_;
};

}  // namespace sl
