#pragma once

#include "platform/ui/UiDrawList.hpp"

namespace sl {

/// A behaviour that draws a live picture the UI can show, such as a camera that draws into a
/// picture of its own instead of onto the screen.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    /// The picture as the draw list names it: its size, with the pixels kept on the GPU (so empty
    /// here); null while there is none to show.
    virtual const Bitmap* picture() const = 0;
};

}  // namespace sl
