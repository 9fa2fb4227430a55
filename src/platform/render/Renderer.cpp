#include "platform/render/Renderer.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>

#include <epoxy/gl.h>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/CameraMath.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/LineEffect.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleEmitter.hpp"

namespace sl {
namespace {

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightRadiance;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor;
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 lit = base.rgb * (uAmbient + uLightRadiance * diffuse);
    float fog = clamp((distance(vWorld, uEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

// The static level: its light is baked into the vertices, so a pixel pays only for its texture
// and the fog.
constexpr const char* kBakedVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aLight;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec3 vLight;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vLight = aLight;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kBakedFragment = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec3 vLight;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor;
    float fog = clamp((distance(vWorld, uEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(base.rgb * vLight, uFogColor, fog), base.a);
}
)";

constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kEffectFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// The static level is drawn in chunks of this many metres square, so a camera skips those behind
// it: more draw calls, far fewer triangles.
constexpr float kChunkSize = 12.0f;

// The picture when no camera is enabled: the UI still needs a background.
const Vec4 kNoCameraColor{0.08f, 0.09f, 0.11f, 1.0f};

// Each camera drawn over the first gets this share of the depth range, the last the nearest; the
// first keeps the rest, so the world loses almost none of its depth precision.
constexpr double kOverlayDepthShare = 1.0 / 64.0;

// Gives camera `camera` of the `cameras` drawn onto one picture its slice of the depth range.
void useDepthSlice(std::size_t camera, std::size_t cameras) {
    const double fromNearest = static_cast<double>(cameras - 1 - camera);
    glDepthRange(fromNearest * kOverlayDepthShare, camera == 0 ? 1.0 : (fromNearest + 1.0) * kOverlayDepthShare);
}

}  // namespace

/// The light and fog the lit shader gets; with no light in the scene, colours show flat.
struct Renderer::Lighting {
    Vec3 direction{0.0f, -1.0f, 0.0f};
    Vec3 radiance{0.0f};
    Vec3 ambient{1.0f};
    Vec3 fogColor{0.0f};
    Vec2 fogRange{1e6f, 2e6f};
};

Renderer::Renderer(RenderWorld& world)
    : world_(world),
      litProgram_(kLitVertex, kLitFragment),
      bakedProgram_(kBakedVertex, kBakedFragment),
      effectProgram_(kEffectVertex, kEffectFragment),
      uiProgram_(kUiVertex, kUiFragment),
      effectStream_(sizeof(EffectVertex),
                    {{0, 3, offsetof(EffectVertex, position)}, {1, 4, offsetof(EffectVertex, color)}}),
      uiStream_(
          sizeof(UiVertex),
          {{0, 2, offsetof(UiVertex, position)}, {1, 2, offsetof(UiVertex, uv)}, {2, 4, offsetof(UiVertex, color)}}) {
    for (int s = 0; s < static_cast<int>(EnumNames<MeshShape>::names.size()); ++s) {
        const MeshData& mesh = builtInMesh(static_cast<MeshShape>(s));
        shapes_.push_back(std::make_unique<GpuMesh>(mesh));
        Vec3 low(std::numeric_limits<float>::infinity());
        Vec3 high(-std::numeric_limits<float>::infinity());
        for (const Vertex& v : mesh.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        shapeBounds_.emplace_back(low, high);
    }
}

Renderer::~Renderer() = default;

void Renderer::render(int width, int height, const UiDrawList& ui) {
    stats_ = {};
    refreshStaticBatches();
    const Lighting light = lighting();
    // Every picture goes back to the framebuffer that was bound for this frame.
    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    drawPictures(ui, light);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(window));
    const glm::ivec2 size(width, height);
    const glm::ivec2 world = scaledSize(size, worldScale_);
    if (width > 0 && height > 0 && world != size) {
        scaledTarget_.bind(world);
        drawWorld(world.x, world.y, light);
        scaledTarget_.stretchOnto(static_cast<unsigned>(window), size);
    } else {
        glViewport(0, 0, width, height);
        drawWorld(width, height, light);
    }
    drawUi(width, height, ui);
    textures_.endFrame();
    pictures_.endFrame();
}

Renderer::Lighting Renderer::lighting() const {
    if (world_.lights.items().empty()) return {};
    const DirectionalLight& l = *world_.lights.items().front();
    return {glm::normalize(l.direction()), l.radiance(), l.ambientColor(), l.fogColor(), {l.fogStart(), l.fogEnd()}};
}

void Renderer::beginWorldPass() {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // Our triangles wind counter-clockwise seen from outside in a left-handed world, which
    // reads as clockwise once projected.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
}

void Renderer::drawPictures(const UiDrawList& ui, const Lighting& light) {
    for (const Camera* camera : world_.cameras.items()) {
        const Bitmap* picture = camera->picture();
        // A picture no image shows this frame costs nothing.
        if (!picture ||
            std::none_of(ui.quads.begin(), ui.quads.end(), [picture](const UiQuad& q) { return q.texture == picture; }))
            continue;
        pictures_.bind(*picture);
        beginWorldPass();
        drawCamera(*camera, static_cast<float>(picture->width) / static_cast<float>(picture->height), light);
    }
}

void Renderer::drawWorld(int width, int height, const Lighting& light) {
    beginWorldPass();
    std::vector<const Camera*> cameras;
    for (const Camera* camera : world_.cameras.items())
        if (!camera->drawsPicture()) cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    // A camera that clears the colour hides everything drawn before it.
    const auto lastClearing =
        std::find_if(cameras.rbegin(), cameras.rend(), [](const Camera* c) { return !c->clearDepthOnly(); });
    if (lastClearing != cameras.rend()) cameras.erase(cameras.begin(), std::prev(lastClearing.base()));
    const Vec4 clear =
        cameras.empty() || cameras.front()->clearDepthOnly() ? kNoCameraColor : cameras.front()->clearColor();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    // Each later camera shows over all before it. In place of clearing depth for it, it gets a
    // nearer slice of the depth range, so its solid meshes (the weapon) are drawn first and the
    // world's pixels behind them are never shaded; the see-through effects then follow in camera
    // order, each blending over what lies below it.
    for (std::size_t i = cameras.size(); i-- > 0;) {
        useDepthSlice(i, cameras.size());
        drawSolid(*cameras[i], aspect, light);
    }
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        useDepthSlice(i, cameras.size());
        drawEffects(*cameras[i], cameras[i]->projection(aspect) * cameras[i]->view(), light.fogRange);
    }
    glDepthRange(0.0, 1.0);
}

void Renderer::drawCamera(const Camera& camera, float aspect, const Lighting& lighting) {
    if (camera.clearDepthOnly()) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        const Vec4& c = camera.clearColor();
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    drawSolid(camera, aspect, lighting);
    drawEffects(camera, camera.projection(aspect) * camera.view(), lighting.fogRange);
}

void Renderer::drawSolid(const Camera& camera, float aspect, const Lighting& lighting) {
    const glm::mat4 viewProjection = camera.projection(aspect) * camera.view();
    for (const GlProgram* program : {&bakedProgram_, &litProgram_}) {
        program->use();
        program->set("uViewProjection", viewProjection);
        program->set("uTexture", 0);
        program->set("uFogColor", lighting.fogColor);
        program->set("uFogRange", lighting.fogRange);
        program->set("uEye", camera.gameObject().position());
    }
    litProgram_.set("uLightDirection", lighting.direction);
    litProgram_.set("uLightRadiance", lighting.radiance);
    litProgram_.set("uAmbient", lighting.ambient);
    drawMeshes(camera, {viewProjection, camera.gameObject().position(), farthestShown(camera, lighting)});
}

void Renderer::bindMaterial(const GlProgram& program, const Material* material) {
    const Texture* texture = material && material->mainTexture() ? material->mainTexture().get() : nullptr;
    textures_.bind(texture ? &texture->bitmap : nullptr);
    program.set("uColor", material ? material->color() : Vec4(1.0f));
}

float Renderer::farthestShown(const Camera& camera, const Lighting& lighting) const {
    // Under a camera that keeps the picture below it, fogged pixels would not match what shows.
    if (camera.clearDepthOnly() || Vec3(camera.clearColor()) != lighting.fogColor)
        return std::numeric_limits<float>::infinity();
    return lighting.fogRange.y;
}

void Renderer::queueOpaque(const Camera& camera, const ViewVolume& view) {
    opaque_.clear();
    for (const GpuBatch& batch : staticBatches_)
        if (camera.seesLayer(batch.layer))
            if (const std::optional<float> distance = view.distanceIfSeen(batch.low, batch.high))
                opaque_.push_back({*distance, opaque_.size(), &batch, {}});
    queueMoving(camera, view);
    std::sort(opaque_.begin(), opaque_.end(), [](const OpaqueDraw& a, const OpaqueDraw& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
}

void Renderer::queueMoving(const Camera& camera, const ViewVolume& view) {
    moving_.clear();
    for (const MeshRenderer* r : world_.meshes.items()) {
        if (r->isStatic() || !camera.seesLayer(r->gameObject().layer())) continue;
        const glm::mat4 model = r->gameObject().localToWorld();
        const auto& [shapeLow, shapeHigh] = shapeBounds_[static_cast<std::size_t>(r->mesh())];
        const auto [low, high] = placedBox(model, shapeLow, shapeHigh);
        if (const std::optional<float> distance = view.distanceIfSeen(low, high))
            moving_.push_back({*distance, r->mesh(), r->material().get(), model});
    }
    // One call for each shape and material, placed among the other draws by its nearest copy and
    // drawing its copies nearest first.
    std::sort(moving_.begin(), moving_.end(), [](const MovingMesh& a, const MovingMesh& b) {
        if (a.shape != b.shape) return a.shape < b.shape;
        if (a.material != b.material) return std::less<>()(a.material, b.material);
        return a.distance < b.distance;
    });
    instances_.clear();
    for (std::size_t i = 0; i < moving_.size(); ++i) {
        const MovingMesh& m = moving_[i];
        if (i == 0 || m.shape != moving_[i - 1].shape || m.material != moving_[i - 1].material)
            opaque_.push_back({m.distance, opaque_.size(), nullptr, {m.shape, m.material, instances_.size(), 0}});
        ++opaque_.back().copies.count;
        instances_.push_back({m.model, glm::transpose(glm::inverse(glm::mat3(m.model)))});
    }
}

void Renderer::drawMeshes(const Camera& camera, const ViewVolume& view) {
    queueOpaque(camera, view);
    if (!instances_.empty()) instanceStream_.upload(instances_);
    const GlProgram* inUse = nullptr;
    for (const OpaqueDraw& draw : opaque_) {
        const GlProgram& program = draw.batch ? bakedProgram_ : litProgram_;
        if (inUse != &program) program.use();
        inUse = &program;
        if (draw.batch) {
            bindMaterial(program, draw.batch->material.get());
            draw.batch->mesh->draw();
            stats_.triangles += draw.batch->mesh->triangleCount();
        } else {
            const Copies& copies = draw.copies;
            const GpuMesh& mesh = *shapes_[static_cast<std::size_t>(copies.shape)];
            bindMaterial(program, copies.material);
            mesh.drawInstances(instanceStream_, copies.first, copies.count);
            stats_.triangles += mesh.triangleCount() * copies.count;
        }
        ++stats_.drawCalls;
    }
}

void Renderer::appendBlobs(const Camera& camera, const Vec2& fogRange) {
    // Lifted off the ground a little, and pulled forward in depth when drawn, so a blob never
    // flickers into the surface it lies on.
    constexpr float kLift = 0.01f;
    const Vec3 eye = camera.gameObject().position();
    for (const BlobShadow* blob : world_.blobs.items()) {
        if (blob->opacity() <= 0.0f || !camera.seesLayer(blob->gameObject().layer())) continue;
        // The ground fades into the fog, so its shadow must too.
        const float fog = std::clamp(
            (glm::distance(blob->groundPoint(), eye) - fogRange.x) / std::max(fogRange.y - fogRange.x, 0.001f), 0.0f,
            1.0f);
        if (fog < 1.0f)
            appendBlob(effectVertices_, blob->groundPoint() + blob->groundNormal() * kLift, blob->groundNormal(),
                       blob->radius(), blob->opacity() * (1.0f - fog));
    }
}

void Renderer::drawEffects(const Camera& camera, const glm::mat4& viewProjection, const Vec2& fogRange) {
    effectVertices_.clear();
    appendBlobs(camera, fogRange);
    const std::size_t blobVertices = effectVertices_.size();
    const Vec3 eye = camera.gameObject().position();
    for (const LineEffect* line : world_.lines.items())
        if (line->visible() && camera.seesLayer(line->gameObject().layer()))
            appendLine(effectVertices_, line->from(), line->to(), line->width(), line->currentColor(), eye);
    const Vec3 right = camera.gameObject().right();
    const Vec3 up = camera.gameObject().up();
    for (const ParticleEmitter* emitter : world_.emitters.items()) {
        if (!camera.seesLayer(emitter->gameObject().layer())) continue;
        for (const Particle& p : emitter->particles())
            appendBillboard(effectVertices_, p.position, p.size, emitter->colorOf(p), right, up);
    }
    if (effectVertices_.empty()) return;
    // See-through effects: blended, tested against the world's depth but not writing it, and
    // seen from both sides.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    effectProgram_.use();
    effectProgram_.set("uViewProjection", viewProjection);
    effectStream_.upload(effectVertices_.data(), effectVertices_.size());
    // Blobs first, on the ground under the lines and smoke.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    effectStream_.draw(0, blobVertices);
    glDisable(GL_POLYGON_OFFSET_FILL);
    effectStream_.draw(blobVertices, effectVertices_.size() - blobVertices);
    stats_.triangles += effectVertices_.size() / 3;
    stats_.drawCalls += (blobVertices > 0 ? 1 : 0) + (effectVertices_.size() > blobVertices ? 1 : 0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void Renderer::drawUi(int width, int height, const UiDrawList& ui) {
    buildUiGeometry(ui, uiVertices_, uiBatches_);
    if (uiVertices_.empty() || width <= 0 || height <= 0) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    uiProgram_.use();
    uiProgram_.set("uScreen", Vec2(static_cast<float>(width), static_cast<float>(height)));
    uiProgram_.set("uTexture", 0);
    uiStream_.upload(uiVertices_.data(), uiVertices_.size());
    for (const UiBatch& batch : uiBatches_) {
        if (const unsigned picture = pictures_.textureOf(batch.texture)) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, picture);
        } else {
            textures_.bind(batch.texture);
        }
        uiStream_.draw(batch.first, batch.count);
        stats_.triangles += batch.count / 3;
        ++stats_.drawCalls;
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::refreshStaticBatches() {
    std::optional<std::pair<SkyLight, BakeSettings>> light;
    if (!world_.lights.items().empty()) {
        const DirectionalLight& sun = *world_.lights.items().front();
        light.emplace(sun.skyLight(), sun.bakeSettings());
    }
    if (staticVersion_ == world_.staticVersion() && bakedLight_ == light) return;
    staticVersion_ = world_.staticVersion();
    bakedLight_ = light;
    std::vector<StaticBatch> batches = mergeStaticMeshes(world_.meshes.items());
    // With no light in the world the level shows its flat colours, as moving meshes do then.
    if (light) bakeStaticLight(batches, light->first, light->second);
    staticBatches_.clear();
    for (StaticBatch& chunk : splitIntoChunks(batches, kChunkSize))
        staticBatches_.push_back(
            {std::move(chunk.material), chunk.layer, chunk.low, chunk.high, std::make_unique<GpuMesh>(chunk.mesh)});
}

}  // namespace sl
