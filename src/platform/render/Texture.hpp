#pragma once

#include <string>

#include "platform/data/AssetLibrary.hpp"
#include "platform/data/FieldReader.hpp"
#include "platform/data/JsonFile.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace sl {

/// A named picture made at load time from a small recipe; models sample it through a material.
struct Texture {
    std::string name;
    Bitmap bitmap;
};

template <>
struct AssetKind<Texture> {
    static constexpr const char* name = "texture";
    static const std::string& nameOf(const Texture& texture) { return texture.name; }
};

/// Paints the texture of `recipe`: {"pattern": "solid"|"checker"|"noise"|"stripes"|"camo"|"brick"|
/// "metal", "size": pixels (8 to 1024, a power of two), "colors": [[r, g, b], ...] in 0..1,
/// "cells": repeats of the pattern, "seed": whole number}. Every key but "pattern" is optional.
/// Throws through `reader` (naming the key) when the recipe is faulty.
Texture paintTexture(const std::string& name, const Json& recipe, FieldReader& reader);

}  // namespace sl
