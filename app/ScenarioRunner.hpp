#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"

namespace sl {

class Engine;

/// The window a scenario runs in, when it has one: drawn after every frame, and the source of
/// screenshots.
class ScenarioDisplay {
public:
    virtual ~ScenarioDisplay() = default;
    /// Called after every frame the scenario steps: draw it and show it.
    virtual void frameDone() = 0;
    /// Writes the current frame as a PNG at `file`; an empty string, or the reason it failed.
    virtual std::string screenshot(const std::string& file) = 0;
};

/// Runs a scenario: a JSON list of steps that advance time, set inputs and preferences, load
/// scenes, call operations, click buttons, check expectations and print state as JSON lines.
/// The whole file is checked before the first step runs.
class ScenarioRunner {
public:
    /// Checks `scenario` (throws `ContentError` naming `file` and the JSON path of a fault).
    ScenarioRunner(Engine& engine, const nlohmann::json& scenario, std::string file, std::ostream& out);

    /// The frame time the scenario asks for, or `fallback`.
    static double frameTime(const nlohmann::json& scenario, double fallback);
    /// The random seed the scenario asks for, or `fallback`.
    static std::uint64_t seed(const nlohmann::json& scenario, std::uint64_t fallback);

    /// Draws every frame into `display` and lets "screenshot" steps use it; null (headless, the
    /// default) makes a "screenshot" step fail with a message.
    void setDisplay(ScenarioDisplay* display) { display_ = display; }

    /// Runs every step at frame time `dt`. Returns 0 when every expectation held, 1 at the first
    /// that failed or the first step whose target is missing (the reason goes to standard error).
    int run(double dt);

private:
    struct Failure {
        std::string message;
    };
    using Step = std::function<void()>;

    Step compile(const nlohmann::json& step, class FieldReader& reader);
    void stepFrame();
    void advanceSeconds(double seconds);
    void advanceFrames(long frames);
    void dump(const std::string& label);
    void expect(const nlohmann::json& expected);
    [[noreturn]] void fail(const std::string& message) const;

    Engine& engine_;
    ScenarioDisplay* display_ = nullptr;
    std::string file_;
    std::ostream& out_;
    std::vector<Step> steps_;
    std::size_t current_ = 0;
    double dt_ = 1.0 / 60.0;
    nlohmann::json inspected_ = nlohmann::json::array();
    LogCapture sinceDump_;
    LogCapture sinceStart_;
};

}  // namespace sl
