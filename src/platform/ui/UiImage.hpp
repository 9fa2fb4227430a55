#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiElement.hpp"

namespace sl {

/// How an image shows less than all of itself.
enum class FillMethod { Horizontal, Vertical, Radial };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::array names{"Horizontal", "Vertical", "Radial"};
};

/// Appends the nine quads of `source` stretched over `box` in `color`: the corners (its slice
/// border) keep their size, the edges stretch one way and the middle both.
void appendSliced(const UiBox& box, const Bitmap& source, const Vec4& color, UiDrawContext& context);

/// A rectangle of colour, or of a picture tinted by the colour, drawn up to `fillAmount`: from the
/// left (horizontal), from the bottom (vertical) or clockwise from the top (radial). With
/// `raycastTarget` it stops pointers, so a panel's background keeps clicks from what lies under it.
class UiImage final : public UiElement {
public:
    static constexpr std::string_view kClassName = "Image";
    static void describe(ClassBuilder<UiImage>& c);

    const Vec4& color() const { return color_; }
    void setColor(const Vec4& color) { color_ = color; }
    /// A colour multiplied into `color`; buttons show their state through it.
    void setTint(const Vec4& tint) { tint_ = tint; }
    const Vec4& tint() const { return tint_; }
    float fillAmount() const { return fillAmount_; }
    /// Clamped into [0, 1].
    void setFillAmount(float amount);
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    /// Shows the procedural sprite called `name` (empty: a plain colour).
    void setSprite(const std::string& name) { sprite_ = name; }
    const std::string& sprite() const { return sprite_; }
    /// Shows `picture` instead of a sprite (null: back to the sprite or plain colour).
    void setPicture(std::shared_ptr<const Bitmap> picture) { picture_ = std::move(picture); }
    void setRaycastTarget(bool blocks) { raycastTarget_ = blocks; }

    void draw(const UiBox& box, UiDrawContext& context) override;
    bool blocksPointer() const override { return raycastTarget_; }

protected:
    void awake() override;

private:
    const Bitmap* radialMask(const Bitmap* source);

    Vec4 color_{1.0f};
    Vec4 tint_{1.0f};
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    std::string sprite_;
    bool raycastTarget_ = true;
    std::shared_ptr<const Bitmap> picture_;

    // The radial fill is a picture of its own, redrawn only when the fill or its source changes.
    Bitmap mask_;
    float maskFill_ = -1.0f;
    const Bitmap* maskSource_ = nullptr;
    std::uint64_t maskSourceVersion_ = 0;
};

}  // namespace sl
