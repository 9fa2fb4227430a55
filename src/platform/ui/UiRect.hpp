#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiBox.hpp"

namespace sl {

/// Where a UI object sits in its parent's box. The anchors pick a region of the parent (0..1 each
/// way, (0, 0) at the top left); `size` (in reference pixels) grows that region, and `position`
/// (in reference pixels) moves the object's `pivot` away from the same point of the region. Equal
/// anchors give a box of `size` placed at a point; anchors (0, 0) and (1, 1) with no size stretch
/// over the parent. Objects without a UiRect fill their parent.
class UiRect final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Rect";
    static void describe(ClassBuilder<UiRect>& c);

    /// The box inside `parent` when a reference pixel is `scale` window pixels.
    UiBox place(const UiBox& parent, float scale) const;

    void setAnchors(const Vec2& anchorMin, const Vec2& anchorMax);
    void setPivot(const Vec2& pivot) { pivot_ = pivot; }
    void setPosition(const Vec2& position) { position_ = position; }
    void setSize(const Vec2& size) { size_ = size; }

protected:
    void awake() override;

private:
    Vec2 anchorMin_{0.0f};
    Vec2 anchorMax_{1.0f};
    Vec2 pivot_{0.5f};
    Vec2 position_{0.0f};
    Vec2 size_{0.0f};
};

}  // namespace sl
