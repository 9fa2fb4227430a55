#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiBox.hpp"

namespace sl {

/// The root of a UI tree. Its layout is authored at `referenceResolution` and scaled to the window:
/// `matchWidthOrHeight` blends between following the width (0) and the height (1), so wide phones
/// and 4:3 windows both keep their proportions. With `useSafeArea` the tree lies inside the safe
/// margins (notches, rounded corners).
class UiCanvas final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Canvas";
    static void describe(ClassBuilder<UiCanvas>& c);

    const Vec2& referenceResolution() const { return referenceResolution_; }
    /// Window pixels per reference pixel for a window of `windowPixels`.
    float scaleFor(const Vec2& windowPixels) const;
    /// The box the tree fills: the window less `safeMargins` (left, top, right, bottom) when the
    /// canvas keeps to the safe area.
    UiBox rootBox(const Vec2& windowPixels, const Vec4& safeMargins) const;

protected:
    void awake() override;

private:
    Vec2 referenceResolution_{1920.0f, 1080.0f};
    float matchWidthOrHeight_ = 0.5f;
    bool useSafeArea_ = true;
};

}  // namespace sl
