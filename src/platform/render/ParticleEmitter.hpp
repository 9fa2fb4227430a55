#pragma once

#include <array>
#include <vector>

#include "platform/core/Random.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/render/RenderWorld.hpp"

namespace sl {

/// How the particles of an emitter move: smoke rises, spreads and grows; sparks fly fast along
/// the forward axis, fall and shrink; blood sprays wide and falls.
enum class ParticleKind { Smoke, Sparks, Blood };

template <>
struct EnumNames<ParticleKind> {
    static constexpr std::array names{"smoke", "sparks", "blood"};
};

/// One live particle, in world space.
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float size = 0.1f;
};

/// Emits particles from its object on request (`Emit`, one at a time), `burst` at once each time
/// it is shown (an impact, an explosion) and `rate` a second while it is shown (a smoke trail), and
/// moves them on game time, so a frozen game freezes its smoke. At most `maxParticles` live at
/// once; the oldest goes first.
class ParticleEmitter final : public RenderComponent<ParticleEmitter> {
public:
    static constexpr std::string_view kClassName = "ParticleEmitter";
    static void describe(ClassBuilder<ParticleEmitter>& c);
    static LiveSet<ParticleEmitter>& listIn(RenderWorld& world) { return world.emitters; }

    /// Adds one particle at the object's position heading along its forward axis.
    void emit();
    const std::vector<Particle>& particles() const { return particles_; }
    /// The colour of `p`, faded by its age.
    Vec4 colorOf(const Particle& p) const;

protected:
    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    ParticleKind kind_ = ParticleKind::Smoke;
    Vec4 color_{0.8f, 0.8f, 0.8f, 0.6f};
    float size_ = 0.15f;
    float lifetime_ = 1.0f;
    float speed_ = 1.0f;
    int maxParticles_ = 64;
    int burst_ = 0;
    float rate_ = 0.0f;
    float owed_ = 0.0f;  ///< particles the rate has earned but not yet emitted
    std::vector<Particle> particles_;
    int emitted_ = 0;
    Random random_;
};

}  // namespace sl
