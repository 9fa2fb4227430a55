#pragma once

namespace sl {

class ContentLibrary;

/// Reads the game's own data assets of `content` (weapons/weapons.json, links.json, ads/ad_ids.json) into its asset
/// libraries, after the engine's (`loadPlatformAssets`: records name their clips and sounds) and before any scene names
/// them. A faulty file throws `ContentError`; a missing one leaves its library empty.
void loadGameAssets(ContentLibrary& content);

}  // namespace sl
