#pragma once

#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class SimulatedAdNetwork;
class UiImage;
class UiText;

/// The simulated network's screen: a canvas above the game's own, in the scene that survives
/// loads, showing its top banner, its medium rectangle and its full-screen ads with their
/// countdown and close button. Each frame it lets the network's real time pass, so every answer
/// of the network arrives on the main loop.
class HouseAdOverlay final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "HouseAdOverlay";
    static void describe(ClassBuilder<HouseAdOverlay>& c);

    /// Makes the overlay object for `network` (which outlives it) in the surviving scene of `engine`.
    static HouseAdOverlay& install(Engine& engine, SimulatedAdNetwork& network);

    /// The close button: ends the full-screen ad when it may be closed.
    void Close();

protected:
    void update() override;

private:
    void build();
    void showViews();
    void showFullScreen();

    SimulatedAdNetwork* network_ = nullptr;
    GameObject* banner_ = nullptr;
    GameObject* mrec_ = nullptr;
    GameObject* fullScreen_ = nullptr;
    GameObject* close_ = nullptr;
    UiImage* progress_ = nullptr;
    UiImage* fullCard_ = nullptr;
    UiText* fullTitle_ = nullptr;
    UiText* fullText_ = nullptr;
    UiText* countdown_ = nullptr;
};

}  // namespace sl
