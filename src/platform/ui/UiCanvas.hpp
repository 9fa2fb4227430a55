#pragma once

#include <array>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiBox.hpp"

namespace sl {

/// How a canvas scales its reference resolution to the window.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  ///< blends following the width and the height by `matchWidthOrHeight`
    Expand,              ///< the whole reference resolution stays in view, the window adds room
};

template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr std::array names{"MatchWidthOrHeight", "Expand"};
};

/// The root of a UI tree. Its layout is authored at `referenceResolution` and scaled to the window:
/// `matchWidthOrHeight` blends between following the width (0) and the height (1), so wide phones
/// and 4:3 windows both keep their proportions; `Expand` instead never cuts the reference area, for
/// layouts that fill all of it. With `useSafeArea` the tree lies inside the safe margins (notches,
/// rounded corners).
class UiCanvas final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Canvas";
    static void describe(ClassBuilder<UiCanvas>& c);

    const Vec2& referenceResolution() const { return referenceResolution_; }
    void setScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    /// Window pixels per reference pixel for a window of `windowPixels`.
    float scaleFor(const Vec2& windowPixels) const;
    /// The box the tree fills: the window less `safeMargins` (left, top, right, bottom) when the
    /// canvas keeps to the safe area.
    UiBox rootBox(const Vec2& windowPixels, const Vec4& safeMargins) const;

protected:
    void awake() override;

private:
    Vec2 referenceResolution_{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.5f;
    bool useSafeArea_ = true;
};

}  // namespace sl
