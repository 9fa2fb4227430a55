#include "platform/PlatformClasses.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/LineEffect.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleEmitter.hpp"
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
    registerClass<MeshRenderer>(registry, "MeshRenderer");
    registerClass<Camera>(registry, "Camera");
    registerClass<DirectionalLight>(registry, "DirectionalLight");
    registerClass<LineEffect>(registry, "LineEffect");
    registerClass<ParticleEmitter>(registry, "ParticleEmitter");
}

}  // namespace sl
