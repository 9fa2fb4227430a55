#pragma once

#include <memory>

#include "platform/data/FieldCodec.hpp"
#include "platform/render/Material.hpp"

namespace sl {

/// The material library of the running engine, or null when none is provided.
const MaterialLibrary* currentMaterialLibrary();

/// A material field names a material of the library; null leaves it empty.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void read(const Json& j, std::shared_ptr<Material>& out, FieldReader& r);
    static Json write(const std::shared_ptr<Material>& v) { return v ? Json(v->name()) : Json(); }
};

/// A texture field names a texture of the library; null leaves it empty.
template <>
struct FieldCodec<std::shared_ptr<const Texture>> {
    static void read(const Json& j, std::shared_ptr<const Texture>& out, FieldReader& r);
    static Json write(const std::shared_ptr<const Texture>& v) { return v ? Json(v->name) : Json(); }
};

}  // namespace sl
