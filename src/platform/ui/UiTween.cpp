#include "platform/ui/UiTween.hpp"

#include <cmath>
#include <numbers>

#include "platform/core/Engine.hpp"

namespace sl {

void UiTween::describe(ClassBuilder<UiTween>& c) {
    c.field("scaleAmplitude", &UiTween::scaleAmplitude_);
    c.field("brightnessAmplitude", &UiTween::brightnessAmplitude_);
    c.field("period", &UiTween::period_);
    c.field("playOnStart", &UiTween::playOnStart_);
    c.runtime("playing", &UiTween::playing_);
    c.runtime("killed", &UiTween::killed_);
    c.runtime("elapsed", &UiTween::elapsed_);
    c.op("Play", &UiTween::Play);
    c.op("Pause", &UiTween::Pause);
    c.op("Kill", &UiTween::Kill);
}

void UiTween::start() {
    if (playOnStart_) Play();
}

void UiTween::update() {
    if (!playing_) return;
    elapsed_ += static_cast<float>(engine().time().unscaledDeltaTime);
    // Kept within one pulse, so a tween that plays for hours keeps its precision.
    if (period_ > 0.0f) elapsed_ = std::fmod(elapsed_, period_);
}

void UiTween::Play() {
    if (!killed_) playing_ = true;
}

void UiTween::Pause() {
    playing_ = false;
}

void UiTween::Kill() {
    playing_ = false;
    killed_ = true;
    elapsed_ = 0.0f;
}

float UiTween::swell() const {
    // A period that is no period holds the object at rest rather than dividing by it.
    if (!(period_ > 0.0f)) return 0.0f;
    const float phase = std::fmod(elapsed_, period_) / period_;
    return 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase);
}

float UiTween::scale() const {
    return 1.0f + scaleAmplitude_ * swell();
}

float UiTween::brightness() const {
    return 1.0f + brightnessAmplitude_ * swell();
}

}  // namespace sl
