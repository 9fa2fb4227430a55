#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/data/AssetLibrary.hpp"

namespace sl {

/// A value a track holds at a moment of its clip.
template <class V>
struct Keyframe {
    float time = 0.0f;  ///< seconds from the clip's start
    V value{};
};

/// Where an object of a rig sits relative to its parent.
struct LocalPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The pose `weight` of the way from `from` to `to` (0 gives `from`, 1 gives `to`): positions
/// blended linearly, rotations along the shortest arc.
LocalPose blendPoses(const LocalPose& from, const LocalPose& to, float weight);

/// The keys of one object of a clip: its own local position and rotation, or those of a named
/// descendant (a magazine, a bolt). A channel without keys leaves that part of the pose alone.
struct ClipTrack {
    std::string child;  ///< path below the animated object ("Slide/Bolt"); empty for the object itself
    std::vector<Keyframe<Vec3>> positions;
    std::vector<Keyframe<Quat>> rotations;

    /// The pose at `time`: the first key before it, the last after it, positions blended linearly
    /// and rotations along the shortest arc between; channels without keys keep `rest`.
    LocalPose sample(float time, const LocalPose& rest) const;
};

/// A keyframed motion of a model, named by content (a draw, a shot kick, a reload).
struct AnimationClip {
    std::string name;
    float length = 0.0f;  ///< seconds; more than 0
    bool loop = false;    ///< starts over at its end instead of stopping
    std::vector<ClipTrack> tracks;

    /// Where a play that has run `elapsed` seconds stands in the clip: wrapped when it loops,
    /// held at the length when it does not.
    float clipTime(float elapsed) const;
};

template <>
struct AssetKind<AnimationClip> {
    static constexpr const char* name = "animation clip";
    static const std::string& nameOf(const AnimationClip& clip) { return clip.name; }
};

/// The clips clip players and animators name; nothing changes a clip once it is read.
using AnimationClipLibrary = AssetLibrary<const AnimationClip>;

/// Reads the clip list `file` ({"clips": {name: {"length", "loop", "tracks": [{"child", "keys":
/// [{"time", "position", "rotation"}]}]}}}, rotations in degrees as scenes give them, shown in
/// messages as `displayName`) into the animation clip library of `assets`. A missing file adds
/// nothing; a faulty one throws `ContentError` naming the file and the JSON path.
void loadAnimationClips(const std::filesystem::path& file, const std::string& displayName, AssetShelf& assets);

}  // namespace sl
