/*
 * Carries desktop settings from the profile to the window, renderer and input layer. Fullscreen
 * and vsync act only on a change against remembered values, while render scale and look tuning are
 * handed over on each call. Fullscreen also runs backwards, from window to profile.
 */
#include "DesktopSettings.hpp"

#include "flow/ProfileKeys.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/Renderer.hpp"

namespace sl {

LookTuning lookTuningFor(const PrefStore& prefs) {
    const float pad = profile::get(prefs, profile::PadSensitivity);
    // With a mouse sensitivity of 2 and a pad sensitivity of 4, yaw gets 4 / 2 = 2, which cancels
    // the mouse's share.
    return {.padScale = {pad / profile::get(prefs, profile::Senstivity), pad / profile::Senstivity.fallback},
            .invertY = profile::get(prefs, profile::InvertLook)};
}

WindowDef windowFor(const PrefStore& prefs, WindowDef base) {
    base.fullscreen = profile::get(prefs, profile::Fullscreen);
    base.vsync = profile::get(prefs, profile::VSync);
    return base;
}

DesktopSettings::DesktopSettings(PrefStore& prefs, Window& window, Renderer& renderer, InputSystem& input)
    : prefs_(prefs),
      window_(window),
      renderer_(renderer),
      input_(input),
      wantedFullscreen_(profile::get(prefs, profile::Fullscreen)),
      windowFullscreen_(window.fullscreen()),
      wantedVsync_(profile::get(prefs, profile::VSync)) {}

void DesktopSettings::apply() {
    followFullscreen();
    followVsync();
    renderer_.setWorldScale(profile::get(prefs_, profile::RenderScale) / 100.0f);
    input_.setLookTuning(lookTuningFor(prefs_));
}

void DesktopSettings::followFullscreen() {
    // The window flipped by itself since the last call. This is tested first, so it wins over a
    // profile change made in the same frame.
    if (window_.fullscreen() != windowFullscreen_) {
        profile::set(prefs_, profile::Fullscreen, window_.fullscreen());
    } else if (const bool wanted = profile::get(prefs_, profile::Fullscreen); wanted != wantedFullscreen_) {
        window_.setFullscreen(wanted);
        // A desktop that refuses is not asked again every frame, and the switch shows what it did.
        if (window_.fullscreen() != wanted) profile::set(prefs_, profile::Fullscreen, window_.fullscreen());
    }
    // Read again, because the lines above may have written the profile; otherwise that write would
    // look like a new request next time.
    wantedFullscreen_ = profile::get(prefs_, profile::Fullscreen);
    windowFullscreen_ = window_.fullscreen();
}

void DesktopSettings::followVsync() {
    const bool wanted = profile::get(prefs_, profile::VSync);
    if (wanted == wantedVsync_) return;
    wantedVsync_ = wanted;
    window_.setVsync(wanted);
}

}  // namespace sl
