#include "platform/os/QuietStderr.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace sl {
namespace {

bool gLetThrough = false;

// What the game itself buffered so far goes out before the stream is switched.
void flushStderr() {
    std::cerr.flush();
    std::fflush(stderr);
}

}  // namespace

void QuietStderr::letThrough(bool through) {
    gLetThrough = through;
}

QuietStderr::QuietStderr() {
    if (gLetThrough) return;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    flushStderr();
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) ::dup2(null, STDERR_FILENO);
    ::close(null);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    flushStderr();
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace sl
