#pragma once

#include "platform/data/FieldReader.hpp"

namespace sl {

/// A reader for files that name no objects or templates (the build list, recipe lists, scenarios):
/// such names read as missing, and asset names resolve in `assets` when one is given.
class PlainReader final : public FieldReader {
public:
    PlainReader(std::string file, const ClassRegistry& classes, const AssetShelf* assets = nullptr)
        : FieldReader(std::move(file), ""), classes_(classes), assets_(assets) {}
    GameObject* object(const std::string&) override { return nullptr; }
    std::shared_ptr<const ObjectTemplate> objectTemplate(const std::string&) override { return nullptr; }
    const AssetShelf* assets() const override { return assets_; }
    const ClassRegistry& classes() const override { return classes_; }

private:
    const ClassRegistry& classes_;
    const AssetShelf* assets_;
};

}  // namespace sl
