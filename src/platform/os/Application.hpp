#pragma once

namespace sl {

/// The application as the platform sees it: the game asks it to quit; the frame loop asks it
/// whether to stop.
class Application {
public:
    /// Asks the frame loop to end after the current frame.
    static void requestQuit();
    static bool quitRequested();
    /// Clears a quit request (for a new run in the same process, such as a test).
    static void resetQuit();
};

}  // namespace sl
