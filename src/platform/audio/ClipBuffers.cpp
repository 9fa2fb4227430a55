/*
 * Uploads each clip's samples to OpenAL on first request and remembers the buffer by clip address.
 */
#include "platform/audio/ClipBuffers.hpp"

#include <AL/al.h>

#include "platform/core/Log.hpp"

namespace sl {

ClipBuffers::~ClipBuffers() {
    for (auto& [clip, buffer] : buffers_)
        if (buffer) alDeleteBuffers(1, &buffer);
}

std::uint32_t ClipBuffers::buffer(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    if (const std::shared_ptr<const Pcm> pcm = bank_.find(clip)) {
        // Clears any earlier error, so the check below judges only this upload.
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm->samples.data(),
                     static_cast<ALsizei>(pcm->samples.size() * sizeof(std::int16_t)), pcm->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            Log::error("ClipBuffers: the device refused the samples of clip " + clip->name + "; it stays silent");
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        } else {
            bank_.release(clip);  // the device copied the samples
        }
    }
    // A 0 is stored too, so a clip that failed is not tried again on every play.
    buffers_[clip.get()] = buffer;
    return buffer;
}

}  // namespace sl
