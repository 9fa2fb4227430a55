#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/OperationCall.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// A control that calls the operations of `onClick`, in order, when pressed.
class UiButton final : public Behaviour {
public:
    static void describe(ClassBuilder<UiButton>& c);

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    /// The press path of every pointer, key and script: acts only while the button is active in
    /// the hierarchy and interactable. Returns whether it acted.
    bool click();

private:
    bool interactable_ = true;
    std::vector<OperationCall> onClick_;
};

}  // namespace sl
