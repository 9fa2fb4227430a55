#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.hpp"
#include "platform/core/Behaviour.hpp"

namespace sl {

template <class T>
class ClassBuilder;

/// Plays the named clips of a weapon model on its object and the descendants the clips name, one
/// clip at a time, on game time: a frozen game holds the pose. Clips advance after every frame, so
/// a clip started in a frame's update has that frame's time behind it when the frame is drawn.
class ClipPlayer final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ClipPlayer";
    static void describe(ClassBuilder<ClipPlayer>& c);

    /// Starts the clip called `name` from its beginning and stops any other; returns false, playing
    /// nothing new, when the player has no such clip.
    bool play(const std::string& name);
    /// Starts the default clip the same way; false when there is none.
    bool playDefault();
    /// Stops every clip where it stands; the objects keep the pose they have.
    void stop();
    /// True while any clip runs (a looping clip runs until stopped).
    bool isPlaying() const;
    /// True while the clip called `name` runs.
    bool isPlaying(std::string_view name) const;
    /// The length in seconds of the clip called `name`, or 0 when the player has no such clip.
    float clipLength(std::string_view name) const;
    /// The clip played when no name is given, or null.
    const std::shared_ptr<const AnimationClip>& defaultClip() const { return defaultClip_; }
    /// Sets how fast the clip called `name` runs (1 as authored, 2 twice as fast); later plays keep
    /// it. Nothing when the player has no such clip.
    void setSpeed(std::string_view name, float speed);
    /// The playback speed of the clip called `name`, 1 when it has none.
    float speed(std::string_view name) const;

protected:
    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

private:
    struct Playback {
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
        float elapsed = 0.0f;  ///< seconds of clip time since it started
        bool playing = false;
    };

    Playback* find(std::string_view name);
    const Playback* find(std::string_view name) const;
    void start(Playback& playback);
    void applyPose(const Playback& playback);

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> defaultClip_;
    bool playAutomatically_ = false;
    std::vector<Playback> playbacks_;
    std::string playingClip_;  ///< for the inspector
};

}  // namespace sl
