#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace sl::test {
namespace {

using Json = nlohmann::json;

Json readContent(const std::string& relative) {
    std::ifstream in(std::string(STRIKELINE_CONTENT_DIR) + "/" + relative);
    return Json::parse(in);
}

const Json& child(const Json& parent, const std::string& name) {
    for (const Json& c : parent.at("children"))
        if (c.at("name") == name) return c;
    throw std::runtime_error("no child " + name);
}

const Json& root(const Json& scene, const std::string& name) {
    for (const Json& o : scene.at("objects"))
        if (o.at("name") == name) return o;
    throw std::runtime_error("no root " + name);
}

// The gameplay scene holds copies of the templates; a change to one must reach the other.
TEST(PlayerContentTest, TheGameplaySceneHoldsTheTemplatesAsTheyAre) {
    const Json scene = readContent("scenes/gameplay.json");
    EXPECT_EQ(child(root(scene, "Environment"), "Level"), readContent("templates/LevelEnvironment.json"));

    // The scene places the player and wires it to the level's own sensitivity slider.
    Json player = root(scene, "Player");
    player.erase("position");
    for (Json& behaviour : player.at("behaviours"))
        if (behaviour.at("class") == "playerrotate") behaviour["Senstivity"] = nullptr;
    EXPECT_EQ(player, readContent("templates/PlayerRig.json"));
}

}  // namespace
}  // namespace sl::test
