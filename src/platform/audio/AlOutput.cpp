/*
 * Opens an OpenAL device with a current context, either on the default sound hardware or as a
 * loopback device whose mix the caller pulls with render. Both open functions return null on
 * failure, having released what they had acquired. A finished object owns the device and context
 * and frees them in its destructor.
 */
#include "platform/audio/AlOutput.hpp"

#include <AL/alext.h>

#include "platform/os/QuietStderr.hpp"

namespace sl {
namespace {

// The loopback functions are an extension: they are looked up, not linked.
struct LoopbackApi {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT supports = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    static const LoopbackApi& get() {
        // Looked up once, on first use, and kept for the rest of the run; without the extension
        // the pointers stay null and complete() is false.
        static const LoopbackApi api = [] {
            LoopbackApi a;
            if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return a;
            a.open =
                reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            a.supports = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
                alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
            a.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
            return a;
        }();
        return api;
    }
    bool complete() const { return open && supports && render; }
};

// A context made current on `device`, or nullptr (and the device closed) when that fails.
ALCcontext* makeCurrentContext(ALCdevice* device, const ALCint* attributes) {
    // Takes charge of the device: on failure it is closed here, so callers just return. The
    // context is destroyed first because it belongs to the device.
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context && alcMakeContextCurrent(context)) return context;
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
}

}  // namespace

AlOutput::AlOutput(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {}

std::unique_ptr<AlOutput> AlOutput::openDefault() {
    // On a machine without sound the backends OpenAL tries each print their failure; the game
    // says once that it runs silent instead.
    const QuietStderr quiet;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = makeCurrentContext(device, nullptr);
    if (!context) return nullptr;
    return std::unique_ptr<AlOutput>(new AlOutput(device, context, false));
}

std::unique_ptr<AlOutput> AlOutput::openLoopback(int sampleRate) {
    const LoopbackApi& api = LoopbackApi::get();
    if (!api.complete()) return nullptr;
    ALCdevice* device = api.open(nullptr);
    if (!device) return nullptr;
    // Asked before a context is created, since render later writes in exactly this format: 16-bit
    // stereo at the given rate.
    if (!api.supports(device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        alcCloseDevice(device);
        return nullptr;
    }
    // Pairs of attribute and value, ended by a 0 as OpenAL expects.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = makeCurrentContext(device, attributes);
    if (!context) return nullptr;
    return std::unique_ptr<AlOutput>(new AlOutput(device, context, true));
}

AlOutput::~AlOutput() {
    // The order matters: a context should not be current when destroyed, and a device cannot be
    // closed while it still has contexts.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::string AlOutput::name() const {
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

// One frame is a left and a right sample, so 256 frames need room for 512 values. On a hardware
// output the buffer is left untouched.
bool AlOutput::render(std::int16_t* interleaved, int frames) {
    if (!loopback_) return false;
    // The function pointer is set here, because openLoopback checks complete() before it creates a
    // loopback output.
    LoopbackApi::get().render(device_, interleaved, frames);
    return true;
}

}  // namespace sl
