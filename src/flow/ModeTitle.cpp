#include "flow/ModeTitle.hpp"

#include "flow/ApplicationController.hpp"
#include "flow/GameTypes.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

void ModeTitle::describe(ClassBuilder<ModeTitle>& c) {
    c.field("titles", &ModeTitle::titles, {.minCount = EnumNames<GameTypes>::names.size()});
}

void ModeTitle::onEnable() {
    // The mode can change between two showings (the level list serves three modes).
    if (auto* text = gameObject().getComponent<UiText>())
        text->setText(titles[static_cast<std::size_t>(ApplicationController::modeTypes)]);
}

}  // namespace sl
