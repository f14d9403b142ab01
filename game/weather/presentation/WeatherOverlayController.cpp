/*
 * Scrolls, tiles and fades the overlay's shared material as the view moves. Awake prepares the
 * quad and the renderer and subscribes UpdateMaterial to the mover's onMove; from then on each
 * move event advances `offset`, evaluates the curves at the current intensity and writes the
 * result. There is no per-frame update here: without a mover, nothing in this class calls
 * UpdateMaterial. The material is reset both at creation and at destruction, as others may share
 * it.
 */
#include "game/weather/presentation/WeatherOverlayController.h"

#include "engine/reflect/MathReflect.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/view/MoveWithViewController.h"
#include "game/weather/WeatherController.h"

#include <cmath>

MOODSLOPE_COMPONENT(WeatherOverlayController)

namespace {
// Below this opacity the overlay is not drawn at all.
constexpr float kInvisible = 0.002f;
// The view's move is scaled by the quad's size over this before it drifts the texture.
constexpr float kMoveScale = 6.25f;

std::shared_ptr<engine::Mesh> Quad(engine::Vector2 size) {
    auto mesh = engine::Mesh::Create("WeatherOverlay");
    const float x = size.x * 0.5f, y = size.y * 0.5f;
    mesh->SetVertices({{-x, -y, 0.0f}, {x, -y, 0.0f}, {x, y, 0.0f}, {-x, y, 0.0f}});
    mesh->SetUV({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    return mesh;
}
}  // namespace

// Subtracting 0.5 before the floor puts the range at [0.5, 1.5): 1.7 becomes 0.7, 0.2 becomes 1.2,
// and 1.5 becomes 0.5.
float WrapOverlayOffset(float value) {
    return value - std::floor(value - 0.5f);
}

void WeatherOverlayController::Reflect(engine::Reflector& r) {
    r.Field("sharedMaterial", sharedMaterial);
    r.Field("meshScale", meshScale);
    r.Field("baseTiling", baseTiling);
    r.Field("movement", movement);
    r.Field("movementPerWeatherIntensity", movementPerWeatherIntensity);
    r.Field("tilingXPerWeatherIntensity", tilingXPerWeatherIntensity);
    r.Field("tilingYPerWeatherIntensity", tilingYPerWeatherIntensity);
    r.Field("alphaPerWeatherIntensity", alphaPerWeatherIntensity);
}

void WeatherOverlayController::Awake() {
    offset = engine::Vector2(0.0f);
    // A mesh that is already set stays, and meshScale then affects the drift alone.
    if (auto* filter = GetComponent<engine::MeshFilter>(); filter && !filter->mesh)
        filter->mesh = Quad(meshScale);
    renderer_ = GetComponent<engine::Renderer>();
    if (engine::Renderer* renderer = renderer_.Get()) {
        if (sharedMaterial) renderer->sharedMaterial = sharedMaterial;
        renderer->SetEnabled(false);  // until the weather makes it show
    }
    moveWithView_ = GetComponent<MoveWithViewController>();
    if (MoveWithViewController* mover = moveWithView_.Get())
        subscriptions_.push_back(mover->onMove.Listen(this, &WeatherOverlayController::UpdateMaterial));
    ResetMaterial();
}

void WeatherOverlayController::OnDestroy() {
    // Ended before the reset, so that no later move writes to the material again.
    subscriptions_.clear();
    ResetMaterial();
}

void WeatherOverlayController::UpdateMaterial(engine::Vector3 delta) {
    const float t = WeatherController::CurrentIntensity();
    const engine::Vector2 tiling(baseTiling.x * tilingXPerWeatherIntensity.Evaluate(t),
                                 baseTiling.y * tilingYPerWeatherIntensity.Evaluate(t));
    // With a 40 by 24 quad the factors are 6.4 and 3.84: a move of 0.1 in x drifts the texture by
    // 0.64 at a tiling of 1, and by 0.32 at a tiling of 2.
    const engine::Vector2 moved = engine::Vector2(delta.x, delta.y) * (meshScale / kMoveScale);
    // A tiling of 0 would divide the move by nothing: such an axis does not follow the move.
    if (tiling.x != 0.0f) offset.x += moved.x / tiling.x;
    if (tiling.y != 0.0f) offset.y += moved.y / tiling.y;
    // Each call adds a whole deltaTime of drift, so the speed holds when moves arrive once per
    // step.
    offset += movement * movementPerWeatherIntensity.Evaluate(t) * engine::Time::deltaTime();
    offset = engine::Vector2(WrapOverlayOffset(offset.x), WrapOverlayOffset(offset.y));
    alpha_ = alphaPerWeatherIntensity.Evaluate(t);
    if (sharedMaterial) {
        // Compared before the offset is written, since that write changes the material too.
        const bool same = writtenVersion_ == sharedMaterial->version() && tiling == writtenTiling_ &&
                          alpha_ == writtenAlpha_;
        sharedMaterial->SetVector("_offset", engine::Vector4(offset.x, offset.y, 0.0f, 0.0f));
        if (!same) {
            sharedMaterial->SetVector("_scale", engine::Vector4(tiling.x, tiling.y, 0.0f, 0.0f));
            sharedMaterial->SetFloat("_alpha", alpha_);
        }
        writtenTiling_ = tiling;
        writtenAlpha_ = alpha_;
        // Read after this call's own writes, so that they do not count as a foreign change next
        // time.
        writtenVersion_ = sharedMaterial->version();
    }
    if (engine::Renderer* renderer = renderer_.Get()) {
        const bool visible = alpha_ > kInvisible;
        if (renderer->enabled() != visible) renderer->SetEnabled(visible);
    }
}

// Leaves `offset` itself alone: the next UpdateMaterial goes on from where the drift stood.
void WeatherOverlayController::ResetMaterial() {
    alpha_ = 0.0f;
    if (!sharedMaterial) return;
    sharedMaterial->SetVector("_offset", engine::Vector4(0.0f));
    sharedMaterial->SetVector("_scale", engine::Vector4(baseTiling.x, baseTiling.y, 0.0f, 0.0f));
    sharedMaterial->SetFloat("_alpha", 0.0f);
}
