/*
 * Gives AudioListener an empty description: it has no fields to list.
 */
#include "platform/audio/AudioListener.hpp"

namespace sl {

void AudioListener::describe(ClassBuilder<AudioListener>&) {}

}  // namespace sl
