#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// An attention effect on a UI object: its drawn box (with everything in it) swells by up to
/// `scaleAmplitude` and brightens by up to `brightnessAmplitude`, once every `period` seconds,
/// starting from rest. It runs on the unscaled clock, so a menu's pulse goes on while a paused
/// game or a covering ad holds game time. With `playOnStart` it plays from its first frame.
class UiTween final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Tween";
    static void describe(ClassBuilder<UiTween>& c);

    /// Plays from where it stands (the start, or where a pause held it); nothing once killed.
    void Play();
    /// Holds the effect where it stands; `Play` resumes from there.
    void Pause();
    /// Stops for good and puts the object back to rest; later `Play` calls do nothing.
    void Kill();

    /// Sets the pulse (for tweens that code makes); a period of 0 or less holds the object at rest.
    void setPulse(float scaleAmplitude, float brightnessAmplitude, float period) {
        scaleAmplitude_ = scaleAmplitude;
        brightnessAmplitude_ = brightnessAmplitude;
        period_ = period;
    }
    /// Whether it plays from its first frame; read then, so set it before.
    void setPlayOnStart(bool play) { playOnStart_ = play; }

    bool playing() const { return playing_; }
    bool killed() const { return killed_; }
    /// The factor the drawn box is scaled by about its centre (1 at rest).
    float scale() const;
    /// The factor the drawn colours are brightened by (1 at rest).
    float brightness() const;

protected:
    void start() override;
    void update() override;

private:
    /// Where the pulse stands, 0 at rest to 1 at its fullest.
    float swell() const;

    float scaleAmplitude_ = 0.08f;
    float brightnessAmplitude_ = 0.25f;
    float period_ = 1.2f;
    bool playOnStart_ = false;

    bool playing_ = false;
    bool killed_ = false;
    float elapsed_ = 0.0f;  ///< unscaled seconds into the current pulse
};

}  // namespace sl
