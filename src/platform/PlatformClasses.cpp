#include "platform/PlatformClasses.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiCanvas.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiRawImage.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiScrollbar.hpp"
#include "platform/ui/UiSlider.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

void registerPlatformClasses(ClassRegistry& registry) {
    registerClass<UiText>(registry, "Text");
    registerClass<UiImage>(registry, "Image");
    registerClass<UiSlider>(registry, "Slider");
    registerClass<UiButton>(registry, "Button");
    registerClass<UiCanvas>(registry, "Canvas");
    registerClass<UiRect>(registry, "Rect");
    registerClass<UiRawImage>(registry, "RawImage");
    registerClass<UiScrollbar>(registry, "Scrollbar");
    registerClass<UiInputField>(registry, "InputField");
    registerClass<AudioSource>(registry, "AudioSource");
}

}  // namespace sl
