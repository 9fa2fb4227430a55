#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data/AssetLibrary.hpp"

namespace sl {

/// A sound made by code from a small recipe in the content folder.
struct AudioClip {
    std::string name;
    double length = 0.0;    ///< seconds
    nlohmann::json recipe;  ///< how to synthesize it
};

template <>
struct AssetKind<AudioClip> {
    static constexpr const char* name = "audio clip";
    static const std::string& nameOf(const AudioClip& clip) { return clip.name; }
};

/// The clips scenes name; nothing changes a clip once it is read.
using ClipLibrary = AssetLibrary<const AudioClip>;

/// Reads the recipe list `file` ({"clips": {name: recipe}}, shown in messages as `displayName`)
/// into the clip library of `assets`, checking that each recipe can be synthesized. A missing file
/// adds nothing; a faulty one throws `ContentError` naming the file and the JSON path.
void loadClips(const std::filesystem::path& file, const std::string& displayName, AssetShelf& assets);

}  // namespace sl
