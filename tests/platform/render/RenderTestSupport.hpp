#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/PlatformClasses.hpp"
#include "platform/core/Engine.hpp"
#include "platform/data/PlainReader.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderWorld.hpp"

namespace sl::test {

/// A headless engine with the render world provided and asset libraries that fields name
/// materials in, as the program sets them up; objects are made in code.
class RenderScene : public ::testing::Test {
protected:
    RenderScene() {
        registerPlatformClasses(classes_);
        engine_ = std::make_unique<Engine>(classes_, prefs_);
        engine_->provide(&world_);
        assets_.library<Material>();  // empty until a test adds materials, as with no material file
    }

    /// Sets designer field `field` of `behaviour` the way a scene file does.
    void setField(Behaviour& behaviour, const std::string& field, const Json& value) {
        PlainReader reader("test", classes_, &assets_);
        behaviour.classInfo().field(field)->read(behaviour, value, reader);
    }

    std::shared_ptr<Material> addMaterial(const std::string& name, const Vec4& color) {
        auto m = std::make_shared<Material>(name, color, nullptr);
        assets_.library<Material>().add(m);
        return m;
    }

    MeshRenderer& addMesh(const std::string& name, MeshShape shape, const Vec3& position,
                          std::shared_ptr<Material> material, bool isStatic = false) {
        GameObject& o = engine_->createObject(name);
        o.setLocalPosition(position);
        o.setActive(false);
        auto& r = engine_->addBehaviour<MeshRenderer>(o);
        r.setMesh(shape);
        r.setMaterial(std::move(material));
        r.setStatic(isStatic);
        o.setActive(true);
        return r;
    }

    ClassRegistry classes_;
    MemoryPrefStore prefs_;
    RenderWorld world_;
    AssetShelf assets_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace sl::test
