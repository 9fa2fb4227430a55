// strikeline: the game's one program. It plays in a window, or headless at a fixed frame time;
// with --scenario it runs a scenario file (in the window too, unless headless) and prints its dumps.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "AdNetworkSetup.hpp"
#include "ColliderPresses.hpp"
#include "ContentFolder.hpp"
#include "DesktopServices.hpp"
#include "DesktopSettings.hpp"
#include "GameAssets.hpp"
#include "GameClasses.hpp"
#include "GameSystems.hpp"
#include "RunLimits.hpp"
#include "ScenarioRunner.hpp"
#include "WindowedRun.hpp"
#include "platform/PlatformAssets.hpp"
#include "platform/analytics/Analytics.hpp"
#include "platform/analytics/MemorySink.hpp"
#include "platform/analytics/NdjsonFile.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/os/LocalClock.hpp"
#include "platform/os/QuietStderr.hpp"
#include "platform/os/Reachability.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/prefs/Profile.hpp"
#include "platform/prefs/SqlitePrefStore.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/UiSystem.hpp"

#ifndef STRIKELINE_CONTENT_DIR
#define STRIKELINE_CONTENT_DIR "content"
#endif

namespace {

constexpr int kExitExpectationFailed = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitNoWindow = 3;

struct Options {
    bool headless = false;
    bool memoryProfile = false;
    bool check = false;
    bool verbose = false;
    bool offline = false;
    std::optional<std::string> profile;
    std::optional<std::uint64_t> seed;
    std::optional<double> dt;
    std::optional<std::string> scenario;
    std::optional<std::string> screenshot;
    std::optional<std::string> content;
    std::optional<sl::LocalDateTime> clock;
    double tourSeconds = 6.0;
};

const char* const kUsage =
    "usage: strikeline [--headless] [--profile PATH | --memory-profile] [--seed N] [--dt SECONDS]\n"
    "                  [--scenario FILE] [--screenshot FILE] [--content DIR] [--check] [--verbose]\n"
    "                  [--offline] [--clock YYYY-MM-DDTHH:MM:SS]\n"
    "       strikeline --help | --version\n"
    "  --headless        run without a window or sound device at a fixed frame time\n"
    "                    (without it the game opens a window; SDL_VIDEODRIVER=offscreen draws\n"
    "                    with no display; no window at all exits with status 3)\n"
    "  --profile PATH    keep the player's profile in PATH instead of the user's data folder\n"
    "  --memory-profile  keep the profile in memory only (nothing is saved, analytics events\n"
    "                    included)\n"
    "  --seed N          seed of the random generator (default 1)\n"
    "  --dt SECONDS      fixed frame time, 0.0001 to 1 (default 1/60)\n"
    "  --scenario FILE   run the steps of a scenario file and print its dumps as JSON lines\n"
    "  --screenshot FILE write the frame as a PNG and exit: the fifth frame, or with --scenario\n"
    "                    the last frame of the scenario (needs a window)\n"
    "  --content DIR     the content folder (scenes, templates, sounds); by default the one\n"
    "                    installed with the program\n"
    "  --check           check every scene and template of the content folder, then exit\n"
    "  --verbose         let the sound and display libraries print their own messages too\n"
    "  --offline         play as if no network were reachable: no ads are shown\n"
    "  --clock DATETIME  start the local clock the game reads (the daily rewards) at this local\n"
    "                    date and time, e.g. 2026-12-31T23:59:50; it runs on from there\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n"
    "In the window F11 toggles fullscreen and F12 saves a screenshot to the pictures folder.\n";

// The number that is the whole of `text`, or nothing: "12abc" is no number, and "1.5" no whole one.
template <class T>
std::optional<T> parseEntire(const char* text) {
    T value{};
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Parses the command line; a fault prints the reason and the usage.
std::optional<Options> parse(int argc, char** argv) {
    Options o;
    auto fail = [](const std::string& why) -> std::optional<Options> {
        std::cerr << "strikeline: " << why << "\n" << kUsage;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--memory-profile") {
            o.memoryProfile = true;
        } else if (arg == "--check") {
            o.check = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--offline") {
            o.offline = true;
        } else if (arg == "--profile" || arg == "--scenario" || arg == "--content" || arg == "--screenshot") {
            const char* v = value();
            if (!v) return fail(arg + " needs a value");
            if (arg == "--profile")
                o.profile = v;
            else if (arg == "--scenario")
                o.scenario = v;
            else if (arg == "--screenshot")
                o.screenshot = v;
            else
                o.content = v;
        } else if (arg == "--seed") {
            const char* v = value();
            o.seed = v ? parseEntire<std::uint64_t>(v) : std::nullopt;
            if (!o.seed) return fail("--seed needs a whole number of 0 or more");
        } else if (arg == "--dt") {
            const char* v = value();
            o.dt = v ? parseEntire<double>(v) : std::nullopt;
            if (!o.dt || !sl::limits::saneFrameTime(*o.dt))
                return fail("--dt needs a frame time of " + sl::limits::frameTimeRange());
        } else if (arg == "--clock") {
            const char* v = value();
            if (!v) return fail("--clock needs a local date and time, YYYY-MM-DDTHH:MM:SS");
            std::string why;
            o.clock = sl::parseLocalDateTime(v, &why);
            if (!o.clock) return fail("--clock: " + why);
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else if (arg == "--version") {
            std::cout << "strikeline " << STRIKELINE_VERSION << "\n";
            std::exit(0);
        } else {
            return fail("unknown option " + arg);
        }
    }
    if (o.memoryProfile && o.profile) return fail("--profile and --memory-profile exclude each other");
    if (o.screenshot && o.headless) return fail("--screenshot needs a window: drop --headless");
    return o;
}

// The folder named on the command line, else the one installed beside the program, else the
// source tree of a build; nothing when none is there.
std::optional<std::filesystem::path> contentFolder(const Options& o) {
    if (o.content) return std::filesystem::path(*o.content);
    return sl::findContentFolder(sl::runningProgram(), {STRIKELINE_INSTALLED_CONTENT, STRIKELINE_CONTENT_DIR});
}

std::unique_ptr<sl::PrefStore> openStore(const Options& o) {
    if (o.memoryProfile) return std::make_unique<sl::MemoryPrefStore>();
    return sl::openProfile(o.profile ? std::filesystem::path(*o.profile) : sl::SqlitePrefStore::defaultProfilePath());
}

// The player's event log in the state folder; a run that saves nothing keeps its events in memory.
std::unique_ptr<sl::EventSink> openEventSink(const Options& o) {
    if (o.memoryProfile) return std::make_unique<sl::MemorySink>();
    return std::make_unique<sl::NdjsonFile>(sl::NdjsonFile::defaultPath());
}

// Headless with nothing to run, playing means walking the scene sequence.
int runTour(sl::Engine& engine, double dt) {
    std::cout << "strikeline: headless, the game runs through its scenes: start, menu, gameplay\n";
    auto report = [&] {
        std::cout << "  " << engine.time().gameTime << " s: scene " << engine.activeScene().buildIndex << " \""
                  << engine.activeScene().name << "\"\n";
    };
    report();
    auto runUntil = [&](auto done, double limitSeconds) {
        const double end = engine.time().unscaledTime + limitSeconds;
        while (!done() && engine.time().unscaledTime < end)
            engine.step(dt);
    };
    runUntil([&] { return engine.activeScene().buildIndex == 1; }, 10.0);
    report();
    engine.loadScene(2);
    engine.step(dt);
    report();
    runUntil([] { return false; }, 3.0);
    std::cout << "strikeline: done after " << engine.time().frameCount << " frames\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) return kExitBadInput;
    const Options& o = *options;
    sl::QuietStderr::letThrough(o.verbose);
    if (o.offline) sl::Reachability::force(false);
    const std::optional<std::filesystem::path> contentDir = contentFolder(o);
    if (!contentDir) {
        std::cerr << "strikeline: no content folder installed beside the program or in its source tree; "
                     "--content DIR names one\n";
        return kExitBadInput;
    }

    try {
        // A window nobody can see is refused before the player's profile is opened.
        if (!o.headless && !o.check) sl::requireDisplay();
        std::optional<sl::Json> scenario;
        if (o.scenario) scenario = sl::readJsonFile(*o.scenario, *o.scenario);

        sl::ClassRegistry classes;
        sl::registerAllClasses(classes);
        std::unique_ptr<sl::PrefStore> prefs = openStore(o);
        // Made before the engine so that the events of its last frame are flushed after it.
        const std::unique_ptr<sl::EventSink> eventSink = openEventSink(o);
        sl::Analytics analytics(*eventSink);
        sl::ContentLibrary content(*contentDir, classes);
        // Materials and clips are data that scenes name, so headless runs and checks read them too.
        sl::loadPlatformAssets(content);
        sl::loadGameAssets(content);
        sl::RenderWorld renderWorld;
        // Made before the engine so that it outlives every audio source.
        sl::AudioSystem audio(
            {.headless = o.headless || o.check, .clipListFile = content.displayName("audio/clips.json")});
        const std::uint64_t seed = o.seed.value_or(scenario ? sl::ScenarioRunner::seed(*scenario, 1) : 1);
        sl::Engine engine(classes, *prefs, &content, seed);
        // Reminders, the clock, links and the clipboard, as far as this run has them.
        sl::DesktopServices services(engine, *prefs,
                                     {.window = !o.headless && !o.check,
                                      .personPlays = !scenario,
                                      .appId = STRIKELINE_APP_ID,
                                      .iconTheme = sl::runningProgram().parent_path() / STRIKELINE_INSTALLED_ICONS});
        sl::PhysicsSystem physics(engine, sl::PhysicsSystem::loadLayers(*contentDir));
        // The local date and time: the system's, or the one asked for, running on from launch.
        sl::LocalClock localClock;
        if (o.clock) localClock.set(*o.clock, engine.time().unscaledTime);
        engine.provide(&localClock);
        engine.provide(&renderWorld);
        engine.provide(&audio);
        engine.provide(&analytics);
        // The UI lays out and takes presses headless too, so scenario clicks go where a player's would.
        sl::UiSystem ui(engine);
        engine.provide(&ui);
        // Presses on colliders, from the pointer in a window and from scenario taps headless too.
        sl::ColliderPresses presses(engine);
        engine.provide(&presses);
        // The house ads' network: its overlay lives in the scene that survives loads.
        const std::unique_ptr<sl::SimulatedAdNetwork> adNetwork = sl::makeHouseAdNetwork(content, seed);
        if (!o.check) sl::installAdNetwork(engine, *adNetwork);

        if (o.check) {
            content.checkAll(engine);
            std::cout << "strikeline: content in " << contentDir->string() << " is sound\n";
            return 0;
        }
        const double dt = o.dt.value_or(scenario ? sl::ScenarioRunner::frameTime(*scenario, 1.0 / 60.0) : 1.0 / 60.0);
        std::optional<sl::ScenarioRunner> runner;
        // Checked before anything runs, so a bad file fails fast.
        if (scenario) runner.emplace(engine, content, *scenario, *o.scenario, dt, std::cout);
        if (o.headless) {
            engine.loadSceneNow(0);
            if (runner) return runner->run() == 0 ? 0 : kExitExpectationFailed;
            return runTour(engine, dt);
        }

        sl::InputMap inputMap = sl::readInputMap(content.root() / "input.json", content.displayName("input.json"));
        sl::InputBindings(*prefs).applyStored(inputMap);
        sl::InputSystem input(std::move(inputMap));
        engine.provide(&input);
        sl::WindowDef window = sl::windowFor(*prefs);
        window.appId = STRIKELINE_APP_ID;
        // A scenario runs as fast as it can draw; play keeps the display's pace.
        if (runner) window.frameCapHz = 0;
        sl::WindowedRun windowed(engine, renderWorld, window);
        input.attachWindow(windowed.window().sdlWindow());
        sl::GameSystems systems(engine, windowed.window(), windowed.renderer(), input, ui, audio, presses);
        windowed.setHooks(&systems);
        engine.loadSceneNow(0);
        if (!runner) return windowed.run(o.dt, o.screenshot);
        runner->setDisplay(&windowed);
        if (runner->run() != 0) return kExitExpectationFailed;
        if (!o.screenshot) return 0;
        const std::string error = windowed.screenshot(*o.screenshot);
        if (error.empty()) return 0;
        std::cerr << "strikeline: screenshot: " << error << "\n";
        return kExitExpectationFailed;
    } catch (const sl::ContentError& e) {
        std::cerr << "strikeline: " << e.what() << "\n";
        return kExitBadInput;
    } catch (const sl::WindowError& e) {
        std::cerr << "strikeline: cannot open a window (" << e.what() << "); --headless runs without one\n";
        return kExitNoWindow;
    }
}
