#pragma once

namespace sl {

class GameObject;

/// Plays the default clip of the clip player on `object` from its beginning and returns how long
/// it runs, in seconds of game time at its playback speed; 0 when there is no such clip.
float playDefaultClip(GameObject& object);

}  // namespace sl
