#include "platform/PlatformClasses.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Lifetime.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/LineEffect.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleEmitter.hpp"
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
    registerClass<BoxCollider>(registry, "BoxCollider");
    registerClass<SphereCollider>(registry, "SphereCollider");
    registerClass<CapsuleCollider>(registry, "CapsuleCollider");
    registerClass<MeshCollider>(registry, "MeshCollider");
    registerClass<CharacterController>(registry, "CharacterController");
    registerClass<Rigidbody>(registry, "Rigidbody");
    registerClass<AudioListener>(registry, "AudioListener");
    registerClass<MeshRenderer>(registry, "MeshRenderer");
    registerClass<Camera>(registry, "Camera");
    registerClass<DirectionalLight>(registry, "DirectionalLight");
    registerClass<LineEffect>(registry, "LineEffect");
    registerClass<ParticleEmitter>(registry, "ParticleEmitter");
    registerClass<Lifetime>(registry, "Lifetime");
}

}  // namespace sl
