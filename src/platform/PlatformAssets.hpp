#pragma once

namespace sl {

class ContentLibrary;

/// Reads the engine's own asset files of `content` (render/materials.json, audio/clips.json,
/// anim/clips.json, anim/controllers.json, ai/difficulty.json,
/// ads/network.json, ads/cards.json) into its asset libraries, before
/// any scene or template names them. A faulty file throws `ContentError`; a missing one leaves its library empty.
void loadPlatformAssets(ContentLibrary& content);

}  // namespace sl
