/*
 * Puts the engine's component types into the class registry it is given, one call of the
 * registerClass template per type, and hands the agent, mind and navigation types to the
 * registering functions of those parts. The template takes the type as its argument, which is why
 * the header of each component named here is included. Nothing is kept between calls: the registry
 * holds the whole result, and since a class registered twice throws, one registry goes through
 * this function once.
 */
#include "platform/PlatformClasses.hpp"

#include "platform/ads/HouseAdOverlay.hpp"
#include "platform/ai/AgentClasses.hpp"
#include "platform/ai/MindClasses.hpp"
#include "platform/ai/nav/NavClasses.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/ClipPlayer.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Lifetime.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/CharacterJoint.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/BlobShadow.hpp"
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
#include "platform/ui/UiTouchOnly.hpp"
#include "platform/ui/UiTween.hpp"

namespace sl {

void registerPlatformClasses(ClassRegistry& registry) {
    registerClass<UiText>(registry);
    registerClass<UiImage>(registry);
    registerClass<UiSlider>(registry);
    registerClass<UiButton>(registry);
    registerClass<UiCanvas>(registry);
    registerClass<UiRect>(registry);
    registerClass<UiRawImage>(registry);
    registerClass<UiScrollbar>(registry);
    registerClass<UiInputField>(registry);
    registerClass<UiTouchOnly>(registry);
    registerClass<UiTween>(registry);
    // The overlay's close button calls it through kClassName and the operation name "Close", the
    // same name its describe gives; a rename of the operation has to reach both.
    registerClass<HouseAdOverlay>(registry);
    registerClass<AudioSource>(registry);
    registerClass<BoxCollider>(registry);
    registerClass<SphereCollider>(registry);
    registerClass<CapsuleCollider>(registry);
    registerClass<MeshCollider>(registry);
    registerClass<CharacterController>(registry);
    registerClass<Rigidbody>(registry);
    registerClass<CharacterJoint>(registry);
    registerClass<AudioListener>(registry);
    registerClass<MeshRenderer>(registry);
    registerClass<Camera>(registry);
    registerClass<DirectionalLight>(registry);
    registerClass<LineEffect>(registry);
    registerClass<ParticleEmitter>(registry);
    registerClass<BlobShadow>(registry);
    registerClass<Lifetime>(registry);
    registerClass<ClipPlayer>(registry);
    registerClass<Animator>(registry);
    // The AI types are registered in groups by their own parts; a class in one of these groups
    // must not get a line above as well, or the second registration throws.
    registerAgentClasses(registry);
    registerMindClasses(registry);
    registerNavClasses(registry);
}

}  // namespace sl
