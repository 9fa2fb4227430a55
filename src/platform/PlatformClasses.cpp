#include "platform/PlatformClasses.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiSlider.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

void registerPlatformClasses(ClassRegistry& registry) {
    registerClass<UiText>(registry, "Text");
    registerClass<UiImage>(registry, "Image");
    registerClass<UiSlider>(registry, "Slider");
    registerClass<UiButton>(registry, "Button");
    registerClass<AudioSource>(registry, "AudioSource");
    registerClass<AudioListener>(registry, "AudioListener");
}

}  // namespace sl
