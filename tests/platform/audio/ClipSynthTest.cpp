// Clips are made by code from recipes: these tests read the samples the way an ear cannot in CI,
// by their length, level, offset, seams and pitch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/PlatformAssets.hpp"
#include "platform/audio/ClipBank.hpp"
#include "platform/audio/ClipRecipe.hpp"
#include "platform/audio/ClipSynth.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/Log.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/data/PlainReader.hpp"

namespace sl {
namespace {

using Json = nlohmann::json;

// Builds a clip by hand, without the content library. A recipe without seconds gets length 0 here,
// so its fault comes up only when the bank reads the recipe.
std::shared_ptr<const AudioClip> clipOf(const std::string& name, const Json& recipe) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->recipe = recipe;
    clip->length = recipe.value("seconds", 0.0);
    return clip;
}

// Goes straight from recipe to samples without a bank, so nothing is cached between calls. The
// registry can stay empty because these recipes name no classes.
Pcm render(const Json& recipe) {
    static const ClassRegistry kNoClasses;
    PlainReader reader("test", kNoClasses);
    return ClipSynth().render(readClipRecipe(recipe, reader));
}

// Zero crossings going upwards in samples [from, to): one per cycle of a plain tone.
int risingCrossings(const Pcm& pcm, std::size_t from, std::size_t to) {
    int n = 0;
    // Each sample is compared with the one before it, hence the start at from + 1; the end must
    // not pass the last sample. Zero counts as the upper side, so -5, 0, 5 is one crossing.
    for (std::size_t i = from + 1; i < to; ++i)
        if (pcm.samples[i - 1] < 0 && pcm.samples[i] >= 0) ++n;
    return n;
}

struct Levels {
    double peak = 0.0;    ///< of full scale
    double mean = 0.0;    ///< of full scale
    // Kept in raw sample units, unlike the two above, so that it compares directly with the jump
    // between a loop's last and first sample.
    int largestStep = 0;  ///< between neighbouring samples
};

// Gathers all three measures in one pass. It needs at least one sample, since the mean divides by
// their number.
Levels levelsOf(const Pcm& pcm) {
    Levels l;
    double sum = 0.0;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        const int s = pcm.samples[i];
        l.peak = std::max(l.peak, std::abs(s) / 32767.0);
        sum += s;
        if (i > 0) l.largestStep = std::max(l.largestStep, std::abs(s - pcm.samples[i - 1]));
    }
    l.mean = sum / static_cast<double>(pcm.samples.size()) / 32767.0;
    return l;
}

// The game's own clips, read through the content library as the game reads them.
class GameClips : public ::testing::Test {
protected:
    // The content library is built on the class registry, so classes_ must stay declared before
    // content_. The bank's path is the file name it puts in its fault reports. Clip names come
    // straight from the JSON file, so a newly added recipe is covered by the loops below without a
    // change here.
    GameClips() : content_(STRIKELINE_CONTENT_DIR, classes_), bank_("content/audio/clips.json") {
        loadPlatformAssets(content_);
        std::ifstream file(std::string(STRIKELINE_CONTENT_DIR) + "/audio/clips.json");
        const Json list = Json::parse(file);
        for (const auto& [name, recipe] : list["clips"].items())
            names_.push_back(name);
    }

    std::shared_ptr<const AudioClip> gameClip(const std::string& name) const {
        return content_.assets().find<const AudioClip>(name);
    }

    ClassRegistry classes_;
    ContentLibrary content_;
    ClipBank bank_;
    std::vector<std::string> names_;
};

// The names are written out because names_ holds just what the file contains: a recipe removed
// from the file would go unnoticed by the other tests.
TEST_F(GameClips, EverySoundTheGamePlaysHasARecipe) {
    for (const char* name : {"shot_pistol", "shot_assault", "shot_shotgun", "shot_sniper", "shot_rpg", "reload",
                             "empty_click", "footstep_loop", "hurt_1", "hurt_2", "ui_click", "ui_tick", "explosion",
                             "music_menu", "music_play", "result_sting"})
        EXPECT_NE(gameClip(name), nullptr) << name;
}

TEST_F(GameClips, AreAsLongAsTheirRecipesSayLoudButUnclippedAndCentred) {
    for (const std::string& name : names_) {
        // One test covers the whole list, so the trace puts the clip's name on a failure.
        SCOPED_TRACE(name);
        const std::shared_ptr<const AudioClip> clip = gameClip(name);
        const std::shared_ptr<const Pcm> pcm = bank_.synthesize(clip);
        // A clip is a whole number of samples, so its length may miss the recipe's by up to one
        // sample.
        EXPECT_NEAR(pcm->seconds(), clip->length, 1.0 / pcm->sampleRate);
        const Levels l = levelsOf(*pcm);
        EXPECT_GT(l.peak, 0.3) << "too quiet";
        // Full scale is 32767, so a sample of 32735 or more counts as clipped.
        EXPECT_LT(l.peak, 0.999) << "clipped";
        EXPECT_LT(std::abs(l.mean), 0.002) << "offset from 0";
    }
}

TEST_F(GameClips, OneShotsStartAndEndInSilenceAndLoopsMeetAtTheirSeam) {
    for (const std::string& name : names_) {
        SCOPED_TRACE(name);
        const std::shared_ptr<const AudioClip> clip = gameClip(name);
        // The returned pointer is a temporary, so this reference relies on the bank keeping the
        // samples while the loop body runs.
        const Pcm& pcm = *bank_.synthesize(clip);
        // A loop plays its first sample right after its last, so these two are neighbours at the
        // seam.
        const int first = pcm.samples.front();
        const int last = pcm.samples.back();
        if (clip->recipe.value("loop", false)) {
            // Across the seam the wave moves no more than it does anywhere inside the clip.
            EXPECT_LE(std::abs(last - first), levelsOf(pcm).largestStep);
            // In a noisy clip the largest step can be so big that the check above passes nearly
            // any seam. This fixed bound, about 1.2% of full scale, holds there too.
            EXPECT_LE(std::abs(last - first), 400);
        } else {
            // A one-shot begins from and returns to silence, where a jump is heard as a click; 30
            // is about 0.1% of full scale.
            EXPECT_LE(std::abs(first), 30);
            EXPECT_LE(std::abs(last), 30);
        }
    }
}

TEST_F(GameClips, AreMadeOnceAndAlwaysTheSame) {
    const std::shared_ptr<const AudioClip> clip = gameClip("explosion");
    const std::shared_ptr<const Pcm> first = bank_.synthesize(clip);
    // Compares pointers, not samples: the second call must hand back the same Pcm.
    EXPECT_EQ(bank_.synthesize(clip), first) << "the bank made the clip twice";
    // A new bank has to make the clip afresh, so equal samples show that synthesis is repeatable.
    ClipBank other("content/audio/clips.json");
    EXPECT_EQ(other.synthesize(clip)->samples, first->samples) << "noise differs between runs";
}

TEST(ClipSynth, PlaysTheAskedPitchAndGlidesToItsSweep) {
    // 1 s of 1000 Hz gliding down to 250 Hz: about 1000 cycles a second at the start, 250 at the end.
    const Pcm pcm = render(
        {{"seconds", 1.0}, {"layers", {{{"wave", "sine"}, {"frequency", 1000}, {"sweep", 0.25}, {"release", 0.0}}}}});
    const std::size_t tenth = pcm.samples.size() / 10;
    // The pitch moves within each tenth, so the counts lie inside 1000 and 250. A glide by equal
    // ratios averages about 934 Hz over the first tenth and 268 Hz over the last. One crossing
    // more or less shifts the result by 10.
    EXPECT_NEAR(risingCrossings(pcm, 0, tenth) * 10, 930, 40);
    EXPECT_NEAR(risingCrossings(pcm, 9 * tenth, 10 * tenth) * 10, 270, 30);
    const Pcm steady = render({{"seconds", 0.5}, {"layers", {{{"wave", "square"}, {"frequency", 440}}}}});
    // Half a second holds 220 cycles, doubled to give a rate per second; the tolerance of 4 allows
    // two crossings either way.
    EXPECT_NEAR(risingCrossings(steady, 0, steady.samples.size()) * 2, 440, 4);
}

TEST(ClipSynth, PlacesLayersAndEchoesAtTheirTimes) {
    // A short click at 0.1 s, echoed 0.2 s later at half its level.
    const Pcm pcm = render({{"seconds", 0.5},
                            {"peak", 1.0},
                            {"echo", {{"delay", 0.2}, {"feedback", 0.5}, {"count", 1}}},
                            {"layers", {{{"wave", "square"}, {"frequency", 2000}, {"at", 0.1}, {"seconds", 0.01}}}}});
    // Peak level, as a fraction of full scale, in the samples from one time up to another; both
    // times must lie within the clip.
    auto loudest = [&](double from, double to) {
        int peak = 0;
        for (auto i = static_cast<std::size_t>(from * pcm.sampleRate);
             i < static_cast<std::size_t>(to * pcm.sampleRate); ++i)
            peak = std::max(peak, std::abs(static_cast<int>(pcm.samples[i])));
        return peak / 32767.0;
    };
    // The silent windows stop 5 ms short of the next sound, so rounding a time to a sample cannot
    // let it in. The click fills 0.1 to 0.11 s at the full peak of 1.0, and its single echo starts
    // at 0.1 + 0.2 = 0.3 s with half of that.
    EXPECT_LT(loudest(0.0, 0.095), 0.01) << "sound before the layer starts";
    EXPECT_NEAR(loudest(0.1, 0.11), 1.0, 0.05);
    EXPECT_LT(loudest(0.12, 0.295), 0.05) << "sound between the click and its echo";
    EXPECT_NEAR(loudest(0.3, 0.31), 0.5, 0.05);
}

TEST(ClipSynth, PlaysEachStepOfAPatternAtTheTempo) {
    // 120 beats a minute, one step a beat: a hit every 0.5 s, silence where the pattern rests.
    const Pcm pcm =
        render({{"seconds", 2.0},
                {"music",
                 {{"tempo", 120},
                  {"stepsPerBeat", 1},
                  {"tracks", {{{"wave", "sine"}, {"frequency", 500}, {"fade", 0.02}, {"pattern", "x . x ."}}}}}}});
    // Sums magnitudes over the 0.1 s after a given time, enough to tell a hit from a rest.
    auto energy = [&](double from) {
        double sum = 0.0;
        for (auto i = static_cast<std::size_t>(from * pcm.sampleRate);
             i < static_cast<std::size_t>((from + 0.1) * pcm.sampleRate); ++i)
            sum += std::abs(static_cast<int>(pcm.samples[i]));
        return sum;
    };
    // Steps start at 0, 0.5, 1 and 1.5 s, with hits on the first and third. A ratio of 100 leaves
    // room for a faint tail of the faded note in the rest that follows.
    EXPECT_GT(energy(0.0), 100 * energy(0.5));
    EXPECT_GT(energy(1.0), 100 * energy(1.5));
    EXPECT_NEAR(energy(0.0), energy(1.0), 0.01 * energy(0.0)) << "the same note sounds the same each time";
}

TEST(ClipSynth, NamesNotesByLetterSignAndOctave) {
    EXPECT_FLOAT_EQ(*noteFrequency("A4"), 440.0f);
    // Octave numbers change at C, so C4 lies 9 semitones below A4: 440 × 2^(-9/12) = 261.63. F#2
    // is 3 below A2, which is 110 Hz: 110 × 2^(-3/12) = 92.50.
    EXPECT_NEAR(*noteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(*noteFrequency("F#2"), 92.50f, 0.01f);
    EXPECT_FLOAT_EQ(*noteFrequency("Bb3"), *noteFrequency("A#3"));
    // In turn: no name, a letter outside A to G, a missing octave with and without a sign, a
    // two-digit octave, a small letter, and a trailing character.
    for (const char* bad : {"", "H4", "A", "A#", "A10", "a4", "C#4x"})
        EXPECT_FALSE(noteFrequency(bad)) << bad;
}

// One row gives one test, and its label becomes part of the test's name, so labels must be unique
// and use only letters, digits and underscores.
struct RecipeFault {
    const char* label;
    const char* recipe;
    Fault fault;
    const char* jsonPath;
};

class BadRecipe : public ::testing::TestWithParam<RecipeFault> {};

// Calls synthesize() because it lets the fault through, where find() logs it and returns null. The
// clip is called bad, so the expected paths start with /clips/bad.
TEST_P(BadRecipe, IsReportedWithTheFileAndTheJsonPath) {
    ClipBank bank("content/audio/clips.json");
    const auto clip = clipOf("bad", Json::parse(GetParam().recipe));
    try {
        bank.synthesize(clip);
        FAIL() << "the faulty recipe was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.fault(), GetParam().fault) << e.what();
        EXPECT_EQ(e.file(), "content/audio/clips.json");
        EXPECT_EQ(e.jsonPath(), GetParam().jsonPath) << e.what();
    }
}

// A path points at the smallest part to blame, counting from 0: the bad pitch is in layers/1, as
// the empty layer before it is valid. Feedback of 1.5 would make each echo louder than the last.
// At 120 beats a minute a beat is 0.5 s: a loop of 1.1 s is 2.2 beats and ends inside a step,
// which is blamed on the music as a whole. A loop of 1.5 s is 3 whole beats, but the four-step
// pattern does not fit it evenly, so its track is blamed.
INSTANTIATE_TEST_SUITE_P(
    EachKindOfFault, BadRecipe,
    ::testing::Values(
        RecipeFault{"no_length", R"({"layers": [{}]})", Fault::WrongType, "/clips/bad/seconds"},
        RecipeFault{"nothing_to_play", R"({"seconds": 1})", Fault::WrongType, "/clips/bad"},
        RecipeFault{"misspelt_key", R"({"seconds": 1, "layers": [{"frequncy": 300}]})", Fault::UnknownField,
                    "/clips/bad/layers/0/frequncy"},
        RecipeFault{"unknown_wave", R"({"seconds": 1, "layers": [{"wave": "organ"}]})", Fault::MissingReference,
                    "/clips/bad/layers/0/wave"},
        RecipeFault{"inaudible_pitch", R"({"seconds": 1, "layers": [{}, {"frequency": 90000}]})",
                    Fault::IndexOutOfRange, "/clips/bad/layers/1/frequency"},
        RecipeFault{"late_layer", R"({"seconds": 1, "layers": [{"at": 1.5}]})", Fault::IndexOutOfRange,
                    "/clips/bad/layers/0/at"},
        RecipeFault{"runaway_echo", R"({"seconds": 1, "layers": [{}], "echo": {"feedback": 1.5}})",
                    Fault::IndexOutOfRange, "/clips/bad/echo/feedback"},
        RecipeFault{"bad_note", R"({"seconds": 1, "music": {"tracks": [{"pattern": "A2 . H2"}]}})", Fault::WrongType,
                    "/clips/bad/music/tracks/0/pattern"},
        RecipeFault{"loop_ends_mid_step",
                    R"({"seconds": 1.1, "loop": true, "music": {"tempo": 120, "tracks": [{"pattern": "x ."}]}})",
                    Fault::WrongType, "/clips/bad/music"},
        RecipeFault{"pattern_breaks_loop",
                    R"({"seconds": 1.5, "loop": true, "music": {"tempo": 120, "tracks": [{"pattern": "x . x ."}]}})",
                    Fault::WrongType, "/clips/bad/music/tracks/0"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ClipBank, KeepsAFaultyClipSilentAndSaysSoOnce) {
    LogCapture log;
    ClipBank bank("content/audio/clips.json");
    const auto clip = clipOf("broken", Json::parse(R"({"seconds": 1, "layers": [{"wave": "organ"}]})"));
    // The first call logs the fault and the second returns null without logging again, so a clip
    // asked for on each play does not fill the log.
    EXPECT_EQ(bank.find(clip), nullptr);
    EXPECT_EQ(bank.find(clip), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("/clips/broken/layers/0/wave"));
}

}  // namespace
}  // namespace sl
