#pragma once

#include <optional>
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
    /// Stops the game's clock while a full-screen ad covers it, and gives it back after.
    void holdGame(bool covered);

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
    /// The game's time scale when a full-screen ad stopped it; empty while none holds it.
    std::optional<float> heldScale_;
};

}  // namespace sl
