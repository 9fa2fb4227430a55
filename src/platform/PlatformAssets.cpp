/*
 * Runs the engine's asset loaders one after another on a single content library, so a loader that
 * throws ends the run and the loaders below it are not reached.
 */
#include "platform/PlatformAssets.hpp"

#include "platform/ads/HouseAds.hpp"
#include "platform/ai/AgentDifficulty.hpp"
#include "platform/anim/AnimationClip.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/render/Material.hpp"

namespace sl {

void loadPlatformAssets(ContentLibrary& content) {
    loadMaterials(content.root() / "render" / "materials.json", content.displayName("render/materials.json"),
                  content.assets());
    loadClips(content.root() / "audio" / "clips.json", content.displayName("audio/clips.json"), content.assets());
    // Controllers name clips, so the clips come first.
    loadAnimationClips(content.root() / "anim" / "clips.json", content.displayName("anim/clips.json"),
                       content.assets());
    loadAnimatorControllers(content.root() / "anim" / "controllers.json", content.displayName("anim/controllers.json"),
                            content.assets());
    // These two take the content library itself rather than a path and a display name;
    // loadHouseAds, for one, picks out its two files on its own.
    loadAgentDifficulties(content);
    loadHouseAds(content);
}

}  // namespace sl
