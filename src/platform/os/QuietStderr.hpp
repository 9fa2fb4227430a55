#pragma once

namespace sl {

/// Keeps what libraries print on standard error off the terminal while it lives: the sound
/// system's complaints about a missing card, a display client's about its runtime folder.
/// Standard error points at /dev/null until the scope ends. Scoped tightly around the library
/// calls that make such noise, so the game's own lines and crash reports still show.
class QuietStderr {
public:
    /// From now on lets library output through (`--verbose`), or keeps it quiet again.
    static void letThrough(bool through);

    /// Points standard error at /dev/null, unless library output is let through or that fails.
    QuietStderr();
    /// Points standard error back where it was.
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  ///< standard error as it was, while this scope keeps it quiet
};

}  // namespace sl
