#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/ui/FontLibrary.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiBox.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "platform/ui/UiSprites.hpp"

namespace sl {

/// What a widget needs to draw itself: the list to fill, the canvas scale and the shared pictures.
struct UiDrawContext {
    UiDrawList& out;
    float scale;  ///< window pixels per reference pixel
    FontLibrary& fonts;
    UiSprites& sprites;
    TextLayout& text;
};

/// A quad of plain colour over `min`..`max`.
inline UiQuad colourQuad(const Vec2& min, const Vec2& max, const Vec4& color) {
    UiQuad q;
    q.min = min;
    q.max = max;
    q.color = color;
    return q;
}

/// A behaviour that the UI system draws and hit-tests on its object's laid-out box.
class UiElement : public Behaviour {
public:
    /// Appends this widget's quads for `box`, back to front; called once a frame while it is active.
    virtual void draw(const UiBox& box, UiDrawContext& context) = 0;
    /// True when a pointer over this widget stops there instead of reaching what lies beneath.
    virtual bool blocksPointer() const = 0;
};

}  // namespace sl
