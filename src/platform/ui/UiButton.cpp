#include "platform/ui/UiButton.hpp"

namespace sl {

void UiButton::describe(ClassBuilder<UiButton>& c) {
    c.field("interactable", &UiButton::interactable_);
    c.field("onClick", &UiButton::onClick_);
    c.op("SetInteractable", &UiButton::setInteractable);
}

bool UiButton::click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // A call may load a scene or destroy this button: work from a copy.
    const std::vector<OperationCall> calls = onClick_;
    Engine& e = engine();
    for (const OperationCall& call : calls)
        call.invoke(e);
    return true;
}

}  // namespace sl
