#pragma once

#include "platform/core/Behaviour.hpp"

namespace sl {

/// Shows the large banner while its object is active, straight through the adapter.
class Banner final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Banner";

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace sl
