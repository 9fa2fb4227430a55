#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"

namespace sl {

class Engine;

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

    /// Runs every step at frame time `dt`. Returns 0 when every expectation held, 1 at the first
    /// that failed or the first step whose target is missing (the reason goes to standard error).
    int run(double dt);

private:
    struct Failure {
        std::string message;
    };
    using Step = std::function<void()>;

    Step compile(const nlohmann::json& step, class FieldReader& reader);
    void advanceSeconds(double seconds);
    void advanceFrames(long frames);
    void dump(const std::string& label);
    void expect(const nlohmann::json& expected);
    [[noreturn]] void fail(const std::string& message) const;

    Engine& engine_;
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
