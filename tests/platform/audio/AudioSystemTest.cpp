// The audio system plays audio sources on an OpenAL device, or runs silent without one. Device
// tests mix into an OpenAL loopback device and read the mixed samples back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl {
namespace {

constexpr int kMixRate = 44100;
constexpr double kDt = 1.0 / 60.0;

std::shared_ptr<const AudioClip> tone(double seconds, float frequency = 440.0f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->length = seconds;
    clip->recipe = {{"seconds", seconds}, {"layers", {{{"wave", "sine"}, {"frequency", frequency}}}}};
    return clip;
}

/// An engine with the audio classes; `system` is provided to it while the test lives.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() : engine_(classes(), prefs_) {}
    ~AudioTest() override { engine_.provide<AudioSystem>(nullptr); }

    void use(AudioSystem& system) {
        system_ = &system;
        engine_.provide(&system);
    }
    AudioSource& source(const std::string& name, std::shared_ptr<const AudioClip> clip, Vec3 position = Vec3(0.0f)) {
        GameObject& o = engine_.createObject(name);
        o.setLocalPosition(position);
        AudioSource& s = engine_.addBehaviour<AudioSource>(o);
        s.setClip(std::move(clip));
        return s;
    }
    /// One frame: the engine's step, then the audio system's update, as the program runs them.
    void frame() {
        engine_.step(kDt);
        if (system_) system_->update(engine_);
    }

    ClassRegistry& classes() {
        registerClass<AudioSource>(classes_);
        registerClass<AudioListener>(classes_);
        return classes_;
    }

    ClassRegistry classes_;
    MemoryPrefStore prefs_;
    Engine engine_;
    AudioSystem* system_ = nullptr;
};

// ---- without a device ----

TEST_F(AudioTest, AHeadlessRunSaysOnceThatItIsSilentAndSourcesKeepTheirOwnClock) {
    LogCapture log;
    AudioSystem audio(AudioSettings{.headless = true});
    EXPECT_FALSE(audio.hasDevice());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("runs silent"));
    use(audio);

    AudioSource& s = source("Shot", tone(0.1));
    s.play();
    s.playOneShot(tone(0.05));
    frame();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.oneShotCount(), 1);
    for (int i = 0; i < 6; ++i)
        frame();
    EXPECT_FALSE(s.isPlaying()) << "the clip's 0.1 s are over";
    EXPECT_EQ(audio.voicesInUse(), 0);
    EXPECT_EQ(log.lines().size(), 1u) << "silence is reported once, not per sound";
}

TEST_F(AudioTest, WithNoSoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    // No OpenAL driver by that name: the default device cannot open, as on a machine with no card.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    LogCapture log;
    AudioSystem audio;
    unsetenv("ALSOFT_DRIVERS");
    // OpenAL reads its drivers once a process: started earlier, it may find a real card.
    if (audio.hasDevice()) GTEST_SKIP() << "OpenAL was started before this test and found a sound device";
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no sound device")) << log.lines().front();
    use(audio);
    AudioSource& music = source("Music", tone(0.5));
    music.setLoop(true);
    music.play();
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_TRUE(music.isPlaying()) << "a loop plays on without a device";
}

// ---- on a loopback device ----

class DeviceTest : public AudioTest {
protected:
    void SetUp() override {
        audio_ = AudioSystem::loopback(kMixRate);
        if (!audio_->hasDevice()) GTEST_SKIP() << "OpenAL has no ALC_SOFT_loopback: no device to mix into";
        use(*audio_);
    }
    void TearDown() override { engine_.provide<AudioSystem>(nullptr); }

    struct Mix {
        double left = 0.0;   ///< mean magnitude of the left channel
        double right = 0.0;  ///< of the right
        double both() const { return left + right; }
    };
    /// Mixes `seconds` of sound and measures it.
    Mix mix(double seconds) {
        const int frames = static_cast<int>(seconds * kMixRate);
        std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2);
        EXPECT_TRUE(audio_->renderMix(samples.data(), frames));
        Mix m;
        for (std::size_t i = 0; i < samples.size(); i += 2) {
            m.left += std::abs(samples[i]);
            m.right += std::abs(samples[i + 1]);
        }
        m.left /= frames;
        m.right /= frames;
        return m;
    }

    std::unique_ptr<AudioSystem> audio_;
};

TEST_F(DeviceTest, APlayingSourceIsHeardAndAStoppedOneIsNot) {
    AudioSource& s = source("Music", tone(1.0));
    EXPECT_LT(mix(0.05).both(), 1.0) << "noise before anything plays";
    s.play();
    frame();
    EXPECT_GT(mix(0.05).both(), 1000.0);
    s.stop();
    frame();
    mix(0.01);  // a stopped voice may fade out over a few samples
    EXPECT_LT(mix(0.05).both(), 1.0);
    EXPECT_EQ(audio_->voicesInUse(), 0) << "the stopped clip kept its voice";
}

TEST_F(DeviceTest, PauseMuteAndVolumeReachTheMix) {
    AudioSource& s = source("Music", tone(2.0));
    s.setLoop(true);
    s.play();
    frame();
    const double full = mix(0.05).both();
    s.setVolume(0.5);
    frame();
    mix(0.02);  // gain changes glide over a few samples
    EXPECT_NEAR(mix(0.05).both(), full / 2, full * 0.05);
    s.setMute(true);
    frame();
    mix(0.05);
    EXPECT_LT(mix(0.05).both(), full * 0.01);
    s.setMute(false);
    s.pause();
    frame();
    mix(0.05);
    EXPECT_LT(mix(0.05).both(), full * 0.01);
    EXPECT_FALSE(s.isPlaying());
    s.unPause();
    frame();
    EXPECT_GT(mix(0.05).both(), full / 4);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(DeviceTest, TheDeviceSaysWhenAClipHasEnded) {
    AudioSource& s = source("Click", tone(0.05));
    s.play();
    frame();
    EXPECT_TRUE(s.isPlaying());
    mix(0.1);  // the device has played the whole clip, though the engine's clock has not moved
    system_->update(engine_);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio_->voicesInUse(), 0);
}

// The bank lets a clip's samples go once the device holds them: the clip must still be heard on
// every later play, as a main clip and as a one-shot of another source.
TEST_F(DeviceTest, AClipIsHeardAgainAfterItsSamplesMovedToTheDevice) {
    const auto clip = tone(0.05);
    AudioSource& s = source("Click", clip);
    for (int play = 0; play < 2; ++play) {
        s.play();
        frame();
        EXPECT_GT(mix(0.03).both(), 1000.0) << "play " << play;
        mix(0.05);
        frame();
        EXPECT_FALSE(s.isPlaying()) << "play " << play;
    }
    source("Echo", nullptr).playOneShot(clip);
    EXPECT_GT(mix(0.03).both(), 1000.0) << "as a one-shot";
}

TEST_F(DeviceTest, AThreeDimensionalSourceIsHeardFromItsSideOfTheListener) {
    GameObject& ears = engine_.createObject("Camera");
    engine_.addBehaviour<AudioListener>(ears);
    AudioSource& s = source("Right", tone(2.0), Vec3(3.0f, 0.0f, 0.0f));
    s.setLoop(true);
    s.setSpatialBlend(1.0f);
    s.play();
    frame();
    mix(0.02);
    Mix m = mix(0.05);
    EXPECT_GT(m.right, 2.0 * m.left) << "a source to the right is heard on the right";
    ears.setEulerAngles(Vec3(0.0f, 180.0f, 0.0f));  // turned round, it is on the left
    frame();
    mix(0.05);
    m = mix(0.05);
    EXPECT_GT(m.left, 2.0 * m.right);
    s.setSpatialBlend(0.0f);  // flat: both ears alike
    frame();
    mix(0.05);
    m = mix(0.05);
    EXPECT_NEAR(m.left, m.right, 0.05 * m.both());
}

TEST_F(DeviceTest, OneShotsPlayOnPooledVoicesAndGiveThemBack) {
    AudioSource& s = source("Gun", nullptr);
    s.playOneShot(tone(0.05));
    s.playOneShot(tone(0.05, 660.0f));
    EXPECT_EQ(audio_->voicesInUse(), 2);
    EXPECT_GT(mix(0.03).both(), 1000.0);
    mix(0.05);
    frame();
    EXPECT_EQ(audio_->voicesInUse(), 0);
    EXPECT_EQ(s.oneShotCount(), 2);
}

TEST_F(DeviceTest, MoreOneShotsThanVoicesCutTheOldestShort) {
    AudioSource& s = source("Gun", nullptr);
    const auto clip = tone(1.0);
    for (int i = 0; i < 100; ++i)
        s.playOneShot(clip);
    EXPECT_EQ(audio_->voicesInUse(), AudioSettings{}.voices);
    AudioSource& music = source("Music", tone(1.0));
    music.play();
    frame();
    EXPECT_TRUE(music.isPlaying()) << "a main clip takes a voice from a one-shot";
}

TEST_F(DeviceTest, AGoneSourceGivesItsVoiceBack) {
    AudioSource& s = source("Music", tone(1.0));
    s.play();
    frame();
    EXPECT_EQ(audio_->voicesInUse(), 1);
    engine_.destroy(s.gameObject());
    frame();
    EXPECT_EQ(audio_->voicesInUse(), 0);
    mix(0.01);
    EXPECT_LT(mix(0.05).both(), 1.0);
}

TEST_F(DeviceTest, AFaultyClipStaysSilentAndStopsItsSource) {
    auto broken = std::make_shared<AudioClip>();
    broken->name = "broken";
    broken->length = 1.0;
    broken->recipe = {{"seconds", 1.0}, {"layers", {{{"wave", "organ"}}}}};
    LogCapture log;
    AudioSource& s = source("Music", broken);
    s.play();
    frame();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.contains("/clips/broken/layers/0/wave"));
    EXPECT_LT(mix(0.05).both(), 1.0);
}

TEST_F(AudioTest, ASourceOutlivingItsSystemFallsBackToItsOwnClock) {
    auto audio = AudioSystem::loopback(kMixRate);
    use(*audio);
    AudioSource& s = source("Music", tone(0.1));
    s.play();
    frame();
    engine_.provide<AudioSystem>(nullptr);
    system_ = nullptr;
    audio.reset();
    EXPECT_TRUE(s.isPlaying());
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace sl
