/*
 * Reads animation clips from JSON and samples them into poses. Loading goes down from clip to
 * track to key, checking each level, and splits a key's position and rotation into separate
 * channels. Playback turns elapsed time into clip time, samples each track at that time and can
 * blend two poses. Sampling does no checks of its own: it relies on the strict key order and the
 * positive length that the reader enforces.
 */
#include "platform/anim/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

#include "platform/data/FieldCodec.hpp"
#include "platform/data/NamedList.hpp"

namespace sl {
namespace {

Vec3 interpolate(const Vec3& a, const Vec3& b, float t) {
    return glm::mix(a, b, t);
}

Quat interpolate(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, t);  // along the shorter arc
}

// Needs at least one key, with times strictly rising. Outside the keys the first or last value is
// held, with no extrapolation.
template <class V>
V sampleKeys(const std::vector<Keyframe<V>>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The returns above rule out both ends of the list, so
    // there is a key before it and the span is above zero. With keys at 1 s and 3 s, time 1.5
    // gives a blend of 0.5 / 2 = 0.25.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<V>& key) { return t < key.time; });
    const auto previous = next - 1;
    const float span = next->time - previous->time;
    return interpolate(previous->value, next->value, (time - previous->time) / span);
}

// Reads one key into the channels it poses and returns its time; anything but time, position and
// rotation is a typo a designer wants to hear about.
float readKey(const Json& j, FieldReader& r, float length, float previousTime, ClipTrack& track) {
    if (!j.is_object()) r.fail(Fault::WrongType, "a key is {\"time\", \"position\", \"rotation\"}");
    float time = 0.0f;
    {
        FieldReader::Scope at(r, "time");
        // Checked before the lookup below, because operator[] on a const JSON object needs the key
        // to exist.
        if (!j.contains("time")) r.fail(Fault::WrongType, "a key gives its time in seconds");
        FieldCodec<float>::read(j["time"], time, r);
        if (time < 0.0f || time > length) r.fail(Fault::IndexOutOfRange, "a key lies within the clip's length");
        if (time <= previousTime) r.fail(Fault::WrongType, "keys come in order of time, each after the one before");
    }
    // Tells a key that poses something from one that holds nothing but a time.
    bool posed = false;
    for (const auto& [key, value] : j.items()) {
        FieldReader::Scope at(r, key);
        if (key == "time") continue;
        if (key == "position") {
            Vec3 position{0.0f};
            FieldCodec<Vec3>::read(value, position, r);
            track.positions.push_back({time, position});
        } else if (key == "rotation") {
            Vec3 degrees{0.0f};
            FieldCodec<Vec3>::read(value, degrees, r);
            // Files give Euler angles in degrees; they are stored as quaternions so that sampling
            // can slerp them. A key with one of the two fields adds to that channel alone, so
            // positions and rotations may have different key times.
            track.rotations.push_back({time, quatFromEuler(degrees)});
        } else {
            r.fail(Fault::UnknownField, "a key has time, position and rotation, not " + key);
        }
        posed = true;
    }
    if (!posed) r.fail(Fault::WrongType, "a key gives a position, a rotation or both");
    return time;
}

ClipTrack readTrack(const Json& j, FieldReader& r, float length) {
    if (!j.is_object()) r.fail(Fault::WrongType, "a track is {\"child\", \"keys\"}");
    ClipTrack track;
    for (const auto& [key, value] : j.items()) {
        FieldReader::Scope at(r, key);
        if (key == "child") {
            FieldCodec<std::string>::read(value, track.child, r);
        } else if (key != "keys") {
            r.fail(Fault::UnknownField, "a track has child and keys, not " + key);
        }
    }
    // Keys are read after the loop over the fields, so a missing list is reported as well as a
    // malformed one.
    FieldReader::Scope at(r, "keys");
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        r.fail(Fault::WrongType, "a track lists one key or more");
    // Starts below zero so that a first key at time 0 passes the "later than the one before"
    // check.
    float previousTime = -1.0f;
    for (std::size_t i = 0; i < j["keys"].size(); ++i) {
        FieldReader::Scope item(r, i);
        previousTime = readKey(j["keys"][i], r, length, previousTime, track);
    }
    return track;
}

AnimationClip readClip(const std::string& name, const Json& j, FieldReader& r) {
    if (!j.is_object()) r.fail(Fault::WrongType, "a clip is {\"length\", \"loop\", \"tracks\"}");
    AnimationClip clip;
    clip.name = name;
    for (const auto& [key, value] : j.items())
        if (key != "length" && key != "loop" && key != "tracks") {
            FieldReader::Scope at(r, key);
            r.fail(Fault::UnknownField, "a clip has length, loop and tracks, not " + key);
        }
    {
        // The length is read before the tracks because each key's time is checked against it.
        FieldReader::Scope at(r, "length");
        if (!j.contains("length")) r.fail(Fault::WrongType, "a clip gives its length in seconds");
        FieldCodec<float>::read(j["length"], clip.length, r);
        if (clip.length <= 0.0f) r.fail(Fault::WrongType, "a clip lasts more than 0 seconds");
    }
    if (j.contains("loop")) {
        FieldReader::Scope at(r, "loop");
        FieldCodec<bool>::read(j["loop"], clip.loop, r);
    }
    FieldReader::Scope at(r, "tracks");
    if (!j.contains("tracks") || !j["tracks"].is_array()) r.fail(Fault::WrongType, "a clip lists its tracks");
    for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
        FieldReader::Scope item(r, i);
        clip.tracks.push_back(readTrack(j["tracks"][i], r, clip.length));
    }
    return clip;
}

}  // namespace

// Weight 0 gives from and 1 gives to; the weight is not clamped here.
LocalPose blendPoses(const LocalPose& from, const LocalPose& to, float weight) {
    return {interpolate(from.position, to.position, weight), interpolate(from.rotation, to.rotation, weight)};
}

// A channel without keys keeps the rest pose, so a track that just rotates leaves its child's
// position at rest.
LocalPose ClipTrack::sample(float time, const LocalPose& rest) const {
    return {positions.empty() ? rest.position : sampleKeys(positions, time),
            rotations.empty() ? rest.rotation : sampleKeys(rotations, time)};
}

// A clip that does not loop stays at its end, while a looping one wraps: with length 2, elapsed 5
// gives 2 without looping and 1 with it. A looping clip at exactly its length is back at 0. The
// length must be above zero for fmod, which readClip ensures.
float AnimationClip::clipTime(float elapsed) const {
    if (!loop) return std::min(elapsed, length);
    return std::fmod(elapsed, length);
}

void loadAnimationClips(const std::filesystem::path& file, const std::string& displayName, AssetShelf& assets) {
    AnimationClipLibrary& clips = assets.library<const AnimationClip>();
    readNamedList(file, displayName, "clips", nullptr, [&](const std::string& name, const Json& entry, FieldReader& r) {
        // Clips are stored as shared and const, so several users can hold one clip; playback time
        // is passed in and not kept in it.
        clips.add(std::make_shared<const AnimationClip>(readClip(name, entry, r)));
    });
}

}  // namespace sl
