#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <AL/alc.h>
namespace sl {

/// An open OpenAL device with its context made current: the sound card, or a loopback device
/// whose mix the caller pulls. Only one exists at a time; closing it ends every AL object.
class AlOutput {
public:
    /// The default device (alcOpenDevice(NULL)); nullptr when there is none.
    static std::unique_ptr<AlOutput> openDefault();
    /// A loopback device mixing 16-bit stereo at `sampleRate`; nullptr without ALC_SOFT_loopback.
    static std::unique_ptr<AlOutput> openLoopback(int sampleRate);
    ~AlOutput();
    AlOutput(const AlOutput&) = delete;
    AlOutput& operator=(const AlOutput&) = delete;

    /// The device's name as OpenAL reports it.
    std::string name() const;
    /// Mixes the next `frames` stereo frames into `interleaved` (2 per frame); false when this is
    /// not a loopback device.
    bool render(std::int16_t* interleaved, int frames);

private:
    AlOutput(ALCdevice* device, ALCcontext* context, bool loopback);

    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
};

}  // namespace sl
