// A scenario is checked whole before its first step runs: each fault in it is a ContentError naming
// the file and the JSON path, never an exception of the JSON library, and no step may ask for a run
// that cannot finish. What only the run can know fails the run with its reason.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "ScenarioRunner.hpp"
#include "platform/core/Log.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

constexpr double kDefaultDt = 1.0 / 60.0;
// A name of 300 characters is longer than the 255 bytes that common file systems allow for one.
// ScenarioFault keeps only the pointer from c_str(), so this string must be a lasting object and
// be defined above the cases that use it.
const std::string kSpawnOfALongName =
    R"({"steps": [{"spawn": {"template": ")" + std::string(300, 't') + R"(", "position": [0, 0, 0]}}]})";

// One faulty scenario and what its error must say. The texts are plain pointers, so they have to
// outlive the registration of the tests; literals and the constant above do.
struct ScenarioFault {
    // Becomes the last part of the test's name, so it must be unique within its group and made of
    // letters, digits and underscores.
    const char* label;
    // Has to be well-formed JSON, because the fault is meant to lie in what it says and not in its
    // syntax.
    const char* scenario;
    // Names the faulty value from the root down, with list positions counted from 0; an empty path
    // is the document itself.
    const char* jsonPath;
    const char* detail;  ///< a piece of the message
    // Handed to the runner as its frame time. The tiny-dt cases lower it to 0.0001, so that a
    // modest number of seconds turns into too many frames.
    double dt = kDefaultDt;
};

// GameSceneTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScenarioFaultTest : public test::GameSceneTest, public ::testing::WithParamInterface<ScenarioFault> {};

TEST_P(ScenarioFaultTest, IsAContentErrorWithTheFileAndTheJsonPath) {
    std::ostringstream out;
    try {
        // Construction alone must throw. run is not called, so a fault that came to light only
        // during the run would fail the test at the next line.
        ScenarioRunner runner(engine_, content_, Json::parse(GetParam().scenario), "bad.json", GetParam().dt, out);
        FAIL() << "the faulty scenario was accepted";
    } catch (const ContentError& e) {
        // Only ContentError is caught. An exception of another type leaves the test body, and
        // GoogleTest reports it as a failure, which is how a stray JSON library error would show.
        EXPECT_EQ(e.file(), "bad.json");
        EXPECT_EQ(e.jsonPath(), GetParam().jsonPath) << e.what();
        // Looks for a piece of the message, so the wording around it may change without breaking
        // the case.
        EXPECT_NE(std::string(e.what()).find(GetParam().detail), std::string::npos) << e.what();
    }
}

// Each path must point at the innermost wrong value. In {"lacks": ["ok", 3]} the text at position
// 0 is fine and the number at position 1 is not, so the path ends in /lacks/1; a bare number under
// "not" is reported at /not, one level below the preference's name. What "until" holds is checked
// like an "expect", down to the single log entry. The argument 5000000000 is a whole number but
// lies above 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    ValuesOfTheWrongType, ScenarioFaultTest,
    ::testing::Values(
        ScenarioFault{"not_an_object", R"([])", "", "expected a JSON object"},
        ScenarioFault{"seed_text", R"({"seed": "1", "steps": []})", "/seed", "whole number"},
        ScenarioFault{"dt_text", R"({"dt": "fast", "steps": []})", "/dt", "expected a number"},
        ScenarioFault{"log_text_not_list", R"({"steps": [{"expect": {"log": {"contains": "PlayerDead"}}}]})",
                      "/steps/0/expect/log/contains", "a list of texts"},
        ScenarioFault{"log_entry_number", R"({"steps": [{"expect": {"log": {"lacks": ["ok", 3]}}}]})",
                      "/steps/0/expect/log/lacks/1", "expected a string"},
        ScenarioFault{"log_not_object", R"({"steps": [{"expect": {"log": ["PlayerDead"]}}]})", "/steps/0/expect/log",
                      "expected a JSON object"},
        ScenarioFault{"prefs_not_object", R"({"steps": [{"expect": {"prefs": 5}}]})", "/steps/0/expect/prefs",
                      "{key: {type: value}}"},
        ScenarioFault{"pref_bare_number", R"({"steps": [{"expect": {"prefs": {"Cash": 500}}}]})",
                      "/steps/0/expect/prefs/Cash", "{\"int\"|\"float\"|\"string\": value}"},
        ScenarioFault{"pref_not_of_bare_number", R"({"steps": [{"expect": {"prefs": {"Cash": {"not": 500}}}}]})",
                      "/steps/0/expect/prefs/Cash/not", "{\"int\"|\"float\"|\"string\": value}"},
        ScenarioFault{"time_scale_text", R"({"steps": [{"expect": {"timeScale": "0"}}]})", "/steps/0/expect/timeScale",
                      "expected a number"},
        ScenarioFault{"game_time_not_text", R"({"steps": [{"expect": {"gameTime": {"not": "1"}}}]})",
                      "/steps/0/expect/gameTime/not", "expected a number"},
        ScenarioFault{"scene_bool", R"({"steps": [{"expect": {"scene": true}}]})", "/steps/0/expect/scene",
                      "a scene name or build index"},
        ScenarioFault{"objects_list", R"({"steps": [{"expect": {"objects": [{"active": true}]}}]})",
                      "/steps/0/expect/objects", "{path: state}"},
        ScenarioFault{"until_holds_bad_log",
                      R"({"steps": [{"until": {"holds": {"log": {"contains": [{}]}}, "within": 1}}]})",
                      "/steps/0/until/holds/log/contains/0", "expected a string"},
        ScenarioFault{"inspect_class_not_a_name", R"({"steps": [{"inspect": [{"behaviour": 3}]}]})",
                      "/steps/0/inspect/0/behaviour", "expected a string"},
        ScenarioFault{"inspect_path_number", R"({"steps": [{"inspect": [{"object": 3}]}]})",
                      "/steps/0/inspect/0/object", "expected a string"},
        ScenarioFault{"set_bare_number", R"({"steps": [{"set": {"Cash": 5}}]})", "/steps/0/set/Cash",
                      "{\"int\"|\"float\"|\"string\": value}"},
        ScenarioFault{"call_op_number", R"({"steps": [{"call": {"behaviour": "GameManager", "op": 7}}]})",
                      "/steps/0/call/op", "expected a string"},
        ScenarioFault{"call_arg_beyond_int", R"({"steps": [{"call": {"object": "Player", "op": "Damage",
                      "arg": 5000000000}}]})",
                      "/steps/0/call/arg", "32-bit"},
        ScenarioFault{"call_arg_list", R"({"steps": [{"call": {"object": "Player", "op": "Damage", "arg": [1]}}]})",
                      "/steps/0/call/arg", "an argument is a bool, number or string"},
        // A name no file may have is no template, not a fault of the file system.
        ScenarioFault{"template_name_too_long_for_a_file", kSpawnOfALongName.c_str(), "/steps/0/spawn/template",
                      "missing reference"}),
    [](const auto& info) { return std::string(info.param.label); });

// A call on a behaviour class names its operation in the file, so the argument's type is known there.
INSTANTIATE_TEST_SUITE_P(
    CallArguments, ScenarioFaultTest,
    ::testing::Values(
        ScenarioFault{"text_for_an_int",
                      R"({"steps": [{"call": {"behaviour": "MenuManager", "op": "LevelIndex", "arg": "one"}}]})",
                      "/steps/0/call/arg", "MenuManager.LevelIndex takes int, not string"},
        ScenarioFault{"fraction_for_an_int",
                      R"({"steps": [{"call": {"behaviour": "MenuManager", "op": "LevelIndex", "arg": 1.5}}]})",
                      "/steps/0/call/arg", "MenuManager.LevelIndex takes int, not float"},
        ScenarioFault{"missing_for_an_int",
                      R"({"steps": [{"call": {"behaviour": "MenuManager", "op": "LevelIndex"}}]})", "/steps/0/call",
                      "MenuManager.LevelIndex takes int, and no argument is given"},
        ScenarioFault{"one_for_none",
                      R"({"steps": [{"call": {"behaviour": "GameManager", "op": "GameComplete", "arg": 1}}]})",
                      "/steps/0/call/arg", "GameManager.GameComplete takes none, not int"}),
    [](const auto& info) { return std::string(info.param.label); });

// Frame times outside 0.1 ms to 1 s, and steps that would take more frames than a day of game time
// at 60 frames a second, are refused before the run starts.
INSTANTIATE_TEST_SUITE_P(
    RunsThatCannotFinish, ScenarioFaultTest,
    ::testing::Values(
        ScenarioFault{"dt_below_a_tenth_of_a_millisecond", R"({"dt": 0.00001, "steps": []})", "/dt", "0.0001 to 1 s"},
        ScenarioFault{"dt_zero", R"({"dt": 0, "steps": []})", "/dt", "0.0001 to 1 s"},
        ScenarioFault{"dt_above_a_second", R"({"dt": 2, "steps": []})", "/dt", "0.0001 to 1 s"},
        ScenarioFault{"seconds_beyond_a_float", R"({"steps": [{"seconds": 1e40}]})", "/steps/0/seconds", "0 to 86400"},
        ScenarioFault{"seconds_over_a_day", R"({"steps": [{"seconds": 86401}]})", "/steps/0/seconds", "0 to 86400"},
        ScenarioFault{"within_over_a_day", R"({"steps": [{"until": {"holds": {}, "within": 1e9}}]})",
                      "/steps/0/until/within", "above 0 to 86400"},
        ScenarioFault{"within_zero", R"({"steps": [{"until": {"holds": {}, "within": 0}}]})", "/steps/0/until/within",
                      "above 0 to 86400"},
        ScenarioFault{"frames_over_a_step", R"({"steps": [{"frames": 5184001}]})", "/steps/0/frames", "0 to 5184000"},
        ScenarioFault{"seconds_at_a_tiny_dt", R"({"steps": [{"seconds": 600}]})", "/steps/0/seconds", "6000000 frames",
                      0.0001},
        ScenarioFault{"within_at_a_tiny_dt", R"({"steps": [{"until": {"holds": {}, "within": 700}}]})",
                      "/steps/0/until/within", "7000000 frames", 0.0001}),
    [](const auto& info) { return std::string(info.param.label); });

// Only each step is bounded: a soak of many long steps is long on purpose.
TEST_F(ScenarioFaultTest, ManyStepsMayTogetherRunLongerThanAnyOneStepMay) {
    // A plain TEST_F on the parameterised fixture: it has no parameter, so GetParam must not be
    // called here.
    std::ostringstream out;
    // Each step of 5000000 frames stays below the limit of 86400 s x 60 = 5184000, while the two
    // together make 10000000. Only the constructor is called, so none of these frames is played
    // and the test stays quick.
    EXPECT_NO_THROW(ScenarioRunner(engine_, content_,
                                   Json::parse(R"({"steps": [{"frames": 5000000}, {"load": 1}, {"frames": 5000000}]})"),
                                   "long.json", kDefaultDt, out));
}

// A count is a whole number of 0 or more of JSON's own kind, read without wrapping.
INSTANTIATE_TEST_SUITE_P(
    FrameCounts, ScenarioFaultTest,
    ::testing::Values(ScenarioFault{"beyond_64_bits", R"({"steps": [{"frames": 18446744073709551616}]})",
                                    "/steps/0/frames", "found 1.8446744073709552e+19"},
                      ScenarioFault{"largest_64_bits", R"({"steps": [{"frames": 18446744073709551615}]})",
                                    "/steps/0/frames", "found 18446744073709551615"},
                      ScenarioFault{"negative", R"({"steps": [{"frames": -1}]})", "/steps/0/frames", "found -1"},
                      ScenarioFault{"fraction", R"({"steps": [{"frames": 2.5}]})", "/steps/0/frames", "found 2.5"},
                      ScenarioFault{"text", R"({"steps": [{"frames": "2"}]})", "/steps/0/frames", "found \"2\""}),
    [](const auto& info) { return std::string(info.param.label); });

// For scenarios that pass the check at construction: these tests look at what the run itself
// returns and prints, with status 0 for success and 1 for a failed step.
class ScenarioRun : public test::GameSceneTest {
protected:
    /// Runs `scenario` and returns its exit status; what it printed is in out_ and err_. `meanwhile`
    /// runs once the runner listens to the log.
    int run(
        const char* scenario, const std::function<void()>& meanwhile = [] {}) {
        // Built before meanwhile is called, because the runner collects log lines from its
        // construction on; a line logged earlier would be absent from its dump.
        ScenarioRunner runner(engine_, content_, Json::parse(scenario), "run.json", kDefaultDt, out_);
        meanwhile();
        ::testing::internal::CaptureStderr();
        const int status = runner.run();
        // Has to follow run directly, since GoogleTest allows one capture of stderr at a time and
        // a second run in the same test would start another.
        err_ = ::testing::internal::GetCapturedStderr();
        return status;
    }

    // Keeps growing if a test calls run more than once, whereas err_ holds the last run only.
    std::ostringstream out_;
    std::string err_;
};

TEST_F(ScenarioRun, ACallOnAnObjectWithAnArgumentOfTheWrongTypeFailsTheRunWithTheReason) {
    // The call names an object and not a class, so which behaviour takes "Damage" is known only
    // once level 2 is loaded. The file therefore passes the check at construction and the fault
    // turns up during the run.
    EXPECT_EQ(run(R"({"steps": [{"load": 2}, {"call": {"object": "Player", "op": "Damage", "arg": "lots"}}]})"), 1);
    // Steps count from 0, so the call after "load" is step 1. The message names the class that was
    // found on the object, though the scenario gives only "Player" and "Damage".
    EXPECT_NE(err_.find("run.json: step 1: call: playercontroller.Damage takes float, not string"), std::string::npos)
        << err_;
}

TEST_F(ScenarioRun, ACallOnAnObjectThatFitsStillRuns) {
    // The whole number 2000 is accepted where the operation takes a float; only the text in the
    // test above is refused. The expectation reads hitpoints back as exactly 0, so damage beyond
    // what is left must not show as a negative value.
    EXPECT_EQ(run(R"({"steps": [{"load": 2}, {"call": {"object": "Player", "op": "Damage", "arg": 2000}},
                    {"expect": {"objects": {"Player": {"behaviours": {"playercontroller": {"hitpoints": 0}}}}}}]})"),
              0)
        << err_;
}

// Text a player typed, a profile written by anything and log lines need not be UTF-8: they are shown
// with replacement characters, and the run goes on.
TEST_F(ScenarioRun, TextThatIsNotUtf8IsDumpedWithReplacementCharacters) {
    // The bytes FF and FE cannot occur in UTF-8, and each of them must become a replacement
    // character of its own, which is why the expected text ends in two.
    prefs_.setString("PlayerName", "Ana\xff\xfe");
    // C3 opens a two-byte character whose second byte never comes, so it is a broken sequence at
    // the very end of the line. It is logged through meanwhile, once the runner is listening.
    ASSERT_EQ(run(R"({"steps": [{"dump": "name"}]})", [] { Log::info("typed \xc3"); }), 0) << err_;
    // The output has to be a single JSON document with nothing around it, or parse throws and the
    // test fails here.
    const Json line = Json::parse(out_.str());
    EXPECT_EQ(line["prefs"]["PlayerName"]["string"], "Ana\xEF\xBF\xBD\xEF\xBF\xBD");
    bool logged = false;
    // Searches every line for a part of the text, since other messages may be in the log and an
    // entry may hold more than what was typed.
    for (const Json& text : line["log"])
        logged = logged || text.get<std::string>().find("typed \xEF\xBF\xBD") != std::string::npos;
    EXPECT_TRUE(logged) << line["log"].dump();
}

TEST_F(ScenarioRun, AnExpectationOnTextThatIsNotUtf8FailsWithTheDifference) {
    prefs_.setString("PlayerName", "Ana\xff");
    // The stored name differs from "Ana" only by the broken byte. The comparison must still see a
    // difference and end with status 1, neither dropping the byte nor stopping with an exception.
    EXPECT_EQ(run(R"({"steps": [{"expect": {"prefs": {"PlayerName": {"string": "Ana"}}}}]})"), 1);
    // The message shows the value found after the replacement, with the three bytes EF BF BD
    // standing where FF was stored.
    EXPECT_NE(err_.find("found {\"string\":\"Ana\xEF\xBF\xBD\"}"), std::string::npos) << err_;
}

}  // namespace
}  // namespace sl
