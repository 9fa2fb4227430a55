#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/data/ContentLibrary.hpp"

// The game as `--check` sets it up, headless over a content folder: built once per harness
// process, since the classes, the assets and the engine's services cost far more than one input.

namespace sl::fuzz {

class GameRig {
public:
    /// Loads the assets of the content folder at `contentRoot` and makes the engine with the
    /// services a scene check has.
    explicit GameRig(const std::filesystem::path& contentRoot);
    ~GameRig();
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    Engine& engine();
    ContentLibrary& content();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace sl::fuzz
