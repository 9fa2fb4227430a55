/*
 * Passes each line to standard error, if its level is high enough, and then to every listener in
 * the order they were added. One shared state object holds the listeners, the next id and the
 * console level. `LogCapture` and `LogWatch` are listeners that register in their constructors and
 * unregister in their destructors.
 */
#include "platform/core/Log.hpp"

#include <cstdio>
#include <map>
#include <utility>

namespace sl {
namespace {

struct LogState {
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Debug;
};

LogState& state() {
    // Built on first use, so logging also works during the start-up of other static objects.
    static LogState s;
    return s;
}

}  // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view line) {
    LogState& s = state();
    if (level >= s.consoleLevel) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()), line.data());
    }
    // Copy first: a listener may remove itself while being called.
    auto listeners = s.listeners;
    for (auto& [id, listener] : listeners)
        listener(level, line);
}

int Log::addListener(Listener listener) {
    LogState& s = state();
    const int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::removeListener(int id) {
    state().listeners.erase(id);
}

void Log::setConsoleLevel(LogLevel level) {
    state().consoleLevel = level;
}

// The listener holds `this`, so the object must stay at one address. `lines_` is declared before
// `id_` and thus exists before the listener is registered.
LogCapture::LogCapture()
    : id_(Log::addListener([this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() {
    Log::removeListener(id_);
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> LogCapture::take() {
    return std::exchange(lines_, {});
}

LogWatch::LogWatch()
    : id_(Log::addListener([this](LogLevel, std::string_view line) {
          for (Watched& w : watched_)
              if (!w.seen && line.find(w.text) != std::string_view::npos) w.seen = true;
      })) {}

LogWatch::~LogWatch() {
    Log::removeListener(id_);
}

void LogWatch::watch(std::string_view text) {
    // Watching a text again keeps its entry, so a match already seen is not forgotten.
    for (const Watched& w : watched_)
        if (w.text == text) return;
    watched_.push_back({std::string(text)});
}

bool LogWatch::seen(std::string_view text) const {
    for (const Watched& w : watched_)
        if (w.text == text) return w.seen;
    return false;
}

}  // namespace sl
