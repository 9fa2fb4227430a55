/*
 * Holds one process-wide quit flag that the frame loop can poll; repeated requests are logged once
 * until a reset.
 */
#include "platform/os/Application.hpp"

#include "platform/core/Log.hpp"

namespace sl {
namespace {
bool gQuitRequested = false;
}  // namespace

void Application::requestQuit() {
    if (!gQuitRequested) Log::info("Application: quit requested");
    gQuitRequested = true;
}

bool Application::quitRequested() {
    return gQuitRequested;
}

void Application::resetQuit() {
    gQuitRequested = false;
}

}  // namespace sl
