#pragma once

#include "platform/core/Behaviour.hpp"

namespace sl {

/// Marks a UI object that only a touch screen needs (an on-screen aim or fire button): the UI lays
/// it and its children out, draws and hit-tests them, only while touch is the input in use.
class UiTouchOnly final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "TouchOnly";
};

}  // namespace sl
