/*
 * Merges axis values by their size, so -0.8 replaces 0.5; on a tie the stored value stays.
 */
#include "platform/input/DeviceFrame.hpp"

#include <cmath>

namespace sl {

void DeviceFrame::addAxis(std::string_view name, float value) {
    auto it = axes.find(name);
    if (it == axes.end())
        axes.emplace(std::string(name), value);
    else if (std::abs(value) > std::abs(it->second))
        it->second = value;
}

}  // namespace sl
