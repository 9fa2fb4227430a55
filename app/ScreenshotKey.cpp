/*
 * Turns a key press into a saved picture in two steps, as the press comes before the frame it asks
 * for. `handle` only sets a flag; `afterDraw` clears it, picks a free name, reads the framebuffer
 * and writes the PNG. Success and failure alike end in a terminal line and a notice.
 */
#include "ScreenshotKey.hpp"

#include <iostream>
#include <string>
#include <system_error>

#include <SDL.h>

#include "platform/os/UserFolders.hpp"
#include "platform/render/FramePixels.hpp"

namespace sl {

std::filesystem::path freeScreenshotPath(const std::filesystem::path& folder, const std::tm& when) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
    const std::string stem = std::string("strikeline-") + stamp;
    std::filesystem::path path = folder / (stem + ".png");
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder / (stem + "-" + std::to_string(n) + ".png");
    return path;
}

namespace {

// The home folder reads as "~" on screen, where the line has little room.
std::string shownPath(const std::filesystem::path& file) {
    const std::filesystem::path home = homeDirectory();
    const std::filesystem::path inHome = file.lexically_relative(home);
    // The comparison is purely textual: with home "/home/a", "/home/a/Pictures/x.png" gives
    // "Pictures/x.png", while a file in "/data" gives a path starting with ".." and is shown in
    // full.
    if (home.empty() || inHome.empty() || *inHome.begin() == "..") return file.string();
    return (std::filesystem::path("~") / inHome).string();
}

}  // namespace

bool ScreenshotKey::handle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_F12) return false;
    if (!event.key.repeat) wanted_ = true;
    return true;
}

void ScreenshotKey::afterDraw(glm::ivec2 size) {
    if (!wanted_) return;
    // Cleared before the work, so a failed save is not tried again on every later frame.
    wanted_ = false;
    const std::filesystem::path folder = picturesFolder();
    std::error_code error;
    // This overload reports through `error` instead of throwing, and a folder that already exists
    // is no error.
    std::filesystem::create_directories(folder, error);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path file = freeScreenshotPath(folder, local);
    const std::string failure = error ? "cannot make " + folder.string() + ": " + error.message()
                                      : writePng(file.string(), readFramebuffer(size.x, size.y));
    if (!failure.empty()) {
        std::cerr << "strikeline: screenshot not saved: " << failure << "\n";
        notice_.show("Screenshot not saved: " + failure);
        return;
    }
    std::cout << "strikeline: screenshot saved to " << file.string() << std::endl;
    notice_.show("Screenshot saved to " + shownPath(file));
}

}  // namespace sl
