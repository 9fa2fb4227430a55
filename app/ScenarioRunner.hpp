#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/Log.hpp"

namespace sl {

class Autoplay;
class Behaviour;
class ContentLibrary;
class Engine;
class FieldReader;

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
/// scenes, call operations, click buttons, hand the player to the bot, check expectations and
/// print state as JSON lines.
/// The whole file is checked before the first step runs.
class ScenarioRunner {
public:
    /// Checks `scenario` for a run at frame time `dt` (throws `ContentError` naming `file` and the
    /// JSON path of a fault, a step that would take too many frames included); the templates it
    /// spawns come from `content`, built as it is checked.
    ScenarioRunner(Engine& engine, ContentLibrary& content, const nlohmann::json& scenario, std::string file, double dt,
                   std::ostream& out);
    ~ScenarioRunner();

    /// The frame time the scenario asks for, or `fallback`.
    static double frameTime(const nlohmann::json& scenario, double fallback);
    /// The random seed the scenario asks for, or `fallback`.
    static std::uint64_t seed(const nlohmann::json& scenario, std::uint64_t fallback);

    /// Draws every frame into `display` and lets "screenshot" steps use it; null (headless, the
    /// default) makes a "screenshot" step fail with a message.
    void setDisplay(ScenarioDisplay* display) { display_ = display; }

    /// Runs every step. Returns 0 when every expectation held, 1 at the first that failed or the
    /// first step whose target is missing or takes another argument (the reason goes to standard error).
    int run();

private:
    struct Failure {
        std::string message;
    };
    using Step = std::function<void()>;
    /// Checks the value of one kind of step and returns what the step does.
    using StepCompiler = Step (ScenarioRunner::*)(const nlohmann::json& value, FieldReader& reader);

    /// The compiler of step kind `kind`, or nullptr when there is no such kind.
    static StepCompiler compilerOf(std::string_view kind);
    Step compile(const nlohmann::json& step, FieldReader& reader);
    // One per kind of step, each an entry of compilerOf's table.
    Step compileSeconds(const nlohmann::json& value, FieldReader& reader);
    Step compileFrames(const nlohmann::json& value, FieldReader& reader);
    Step compileSet(const nlohmann::json& value, FieldReader& reader);
    Step compileLoad(const nlohmann::json& value, FieldReader& reader);
    Step compileScreenshot(const nlohmann::json& value, FieldReader& reader);
    Step compileCall(const nlohmann::json& value, FieldReader& reader);
    Step compileSpawn(const nlohmann::json& value, FieldReader& reader);
    Step compileClick(const nlohmann::json& value, FieldReader& reader);
    Step compilePress(const nlohmann::json& value, FieldReader& reader);
    Step compileRelease(const nlohmann::json& value, FieldReader& reader);
    Step compileAxis(const nlohmann::json& value, FieldReader& reader);
    Step compilePressCollider(const nlohmann::json& value, FieldReader& reader);
    Step compileReleaseCollider(const nlohmann::json& value, FieldReader& reader);
    Step compileExpect(const nlohmann::json& value, FieldReader& reader);
    /// Steps frames until what it holds is true, failing when `within` seconds pass first.
    Step compileUntil(const nlohmann::json& value, FieldReader& reader);
    Step compileInspect(const nlohmann::json& value, FieldReader& reader);
    Step compileDump(const nlohmann::json& value, FieldReader& reader);
    Step compileAutoplay(const nlohmann::json& value, FieldReader& reader);
    /// Sets the run's local clock to a local date and time, from which it runs on.
    Step compileClock(const nlohmann::json& value, FieldReader& reader);
    /// Refuses a step that may run `frames` frames, more than any step may.
    void plan(double frames, FieldReader& reader);
    /// Watches for the texts the log part of a checked `expectation` names.
    void watchLogTexts(const nlohmann::json& expectation);
    /// A press or release step: holds or lets go the virtual button its value names.
    Step buttonStep(const nlohmann::json& value, FieldReader& reader, bool held);
    /// `arg` for operation `op` of `receiver`: a string names an object by its path when `op`
    /// takes an object.
    OpArg argumentFor(const Behaviour& receiver, const std::string& op, const OpArg& arg) const;

    void stepFrame();
    void advanceSeconds(double seconds);
    void advanceFrames(std::uint64_t frames);
    void dump(const std::string& label);
    void expect(const nlohmann::json& expected);
    /// What in `expected` differs from the state now, or an empty string when all of it holds.
    std::string mismatch(const nlohmann::json& expected) const;
    [[noreturn]] void fail(const std::string& message) const;

    Engine& engine_;
    ContentLibrary& content_;
    ScenarioDisplay* display_ = nullptr;
    /// The bot that plays the player while an "autoplay" step has switched it on.
    std::unique_ptr<Autoplay> autoplay_;
    std::string file_;
    std::ostream& out_;
    std::vector<Step> steps_;
    std::size_t current_ = 0;
    double dt_;
    nlohmann::json inspected_ = nlohmann::json::array();
    /// The lines for the next dump; only a scenario that dumps keeps them.
    std::optional<LogCapture> sinceDump_;
    /// The texts the scenario's log expectations name, seen or not since the start.
    LogWatch sinceStart_;
};

}  // namespace sl
