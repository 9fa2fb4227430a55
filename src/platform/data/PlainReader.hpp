#pragma once

#include "platform/data/FieldReader.hpp"

namespace sl {

/// A reader for files that name no objects, templates or clips (the build list, recipe lists,
/// scenarios): every such name reads as missing.
class PlainReader final : public FieldReader {
public:
    PlainReader(std::string file, const ClassRegistry& classes) : FieldReader(std::move(file), ""), classes_(classes) {}
    GameObject* object(const std::string&) override { return nullptr; }
    std::shared_ptr<const ObjectTemplate> objectTemplate(const std::string&) override { return nullptr; }
    std::shared_ptr<const AudioClip> clip(const std::string&) override { return nullptr; }
    const ClassRegistry& classes() const override { return classes_; }

private:
    const ClassRegistry& classes_;
};

}  // namespace sl
