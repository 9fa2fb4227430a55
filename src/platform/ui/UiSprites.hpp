#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/ui/UiDrawList.hpp"

namespace sl {

/// Pictures that images name in scene data, drawn by code the first time they are asked for:
/// "Circle" (a filled disc), "Ring" (a circle's outline), "RoundedBox" (a box with soft corners),
/// "RoundedFrame" (that box's outline), "Lock" (a padlock), "Cross" (a hit marker's X, open in the
/// middle), "ScopeMask" (all but a circle, a scope seen through) and "HitArc" (the top of a thick
/// ring, a pointer once turned), each white so the image's colour tints it.
class UiSprites {
public:
    /// The picture called `name`, or null (logged once per name) when there is none.
    const Bitmap* find(const std::string& name);

private:
    std::map<std::string, Bitmap, std::less<>> made_;
    std::set<std::string, std::less<>> unknown_;
};

}  // namespace sl
