#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

enum class LogLevel { Debug, Info, Warning, Error };

/// The game's one logger. Lines go to standard error (unless muted) and to every listener.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view line) { write(LogLevel::Debug, line); }
    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    static void write(LogLevel level, std::string_view line);

    /// Adds a listener; returns its id for `removeListener`.
    static int addListener(Listener listener);
    static void removeListener(int id);
    /// Lines below `level` are not printed on standard error (listeners still get them).
    static void setConsoleLevel(LogLevel level);

    static const char* levelName(LogLevel level);
};

/// Collects every line logged while it lives; tests and the scenario runner read them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    /// True when some captured line contains `text`.
    bool contains(std::string_view text) const;
    /// The lines captured so far, leaving the capture empty.
    std::vector<std::string> take();

private:
    std::vector<std::string> lines_;
    int id_;
};

/// Remembers, for texts named beforehand, whether some line logged since contained each. It keeps
/// no lines, so a run of hours costs it nothing.
class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    /// Watches for lines that contain `text` from now on.
    void watch(std::string_view text);
    /// True when a line logged since `text` was first watched contained it.
    bool seen(std::string_view text) const;

private:
    struct Watched {
        std::string text;
        bool seen = false;
    };
    std::vector<Watched> watched_;
    int id_;
};

}  // namespace sl
