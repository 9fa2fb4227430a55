/*
 * Runs a widget's event calls in order, fetching the engine first so the loop reads no member.
 */
#include "platform/ui/UiSelectable.hpp"

namespace sl {

void UiSelectable::invokeAll(const std::vector<OperationCall>& calls, const OpArg& value) {
    const std::vector<OperationCall> copy = calls;
    Engine& e = engine();
    for (const OperationCall& call : copy)
        call.invoke(e, value);
}

}  // namespace sl
