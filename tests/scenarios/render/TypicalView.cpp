/*
 * Assembles a fixed scene out of the game's prefabs: two rows of hill pieces, a rider with its
 * shadow and dust, and a camera rig that carries the sky and two texts. HillCurve gives each piece
 * its outline, while SurfaceAt computes the same slope and bump directly in world space, so Build
 * can place the rider, the shadow and the camera without asking the meshes. The two formulas must
 * therefore change together. Build creates and places objects in the current runtime but runs no
 * frames.
 */
#include "tests/scenarios/render/TypicalView.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/ground/meshes/GroundMeshesController.h"

#include <cassert>
#include <cmath>

namespace moodslope::scenarios {

namespace {
// Each piece starts kDrop below the one before it, which is where that one's outline ends, so
// neighbours meet without a step.
constexpr float kPieceWidth = 16.0f;
constexpr float kDrop = 3.0f;
constexpr float kBump = 2.5f;
// 33 points make 32 segments, so a 16-unit piece has a point every 0.5 units.
constexpr int kPoints = 33;

using engine::GameObject;

GameObject* Require(GameObject* object) {
    assert(object && "a template of the game is missing");
    return object;
}
}  // namespace

// Needs at least two points, because t divides by points - 1. The sine vanishes at both ends, so
// the bump leaves the joints between pieces alone. With width 16 and drop 3 the middle point is
// (8, 1): -1.5 from the slope plus 2.5 from the bump.
std::vector<engine::Vector2> HillCurve(float width, float drop, int points) {
    std::vector<engine::Vector2> curve;
    for (int i = 0; i < points; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(points - 1);
        curve.emplace_back(t * width, -drop * t + kBump * std::sin(t * 3.14159265f));
    }
    return curve;
}

// Finds the piece under x, then the fraction t along it. For x = 0, local is 40, piece is 2 and t
// is 0.5, so the height is -6 - 1.5 + 2.5 = -5. Beyond either end of the row the same pattern
// simply continues, although no piece lies there.
float TypicalView::SurfaceAt(float x) {
    // Being static, this reads the start from a default-made view, so it matches a built one only
    // while Build leaves groundStartX at its default.
    const float local = x - TypicalView{}.groundStartX;
    const float piece = std::floor(local / kPieceWidth);
    const float t = (local - piece * kPieceWidth) / kPieceWidth;
    return -kDrop * piece - kDrop * t + kBump * std::sin(t * 3.14159265f);
}

TypicalView TypicalView::Build(float distance) {
    TypicalView view;
    auto* meshes = engine::Assets::Load<engine::Prefab>("templates/ground/meshes");
    auto* meshesFar = engine::Assets::Load<engine::Prefab>("templates/ground/meshes_far");
    auto* ball = engine::Assets::Load<engine::Prefab>("templates/rider/ball");
    auto* shadow = engine::Assets::Load<engine::Prefab>("templates/rider/shadow");
    auto* sky = engine::Assets::Load<engine::Prefab>("templates/view/sky");
    assert(meshes && meshesFar && ball && shadow && sky && "the game's templates are missing");

    // Two layers of pieces, each piece's texture running on from the last.
    auto layer = [&](engine::Prefab& prefab, float z, float startY, int count,
                     std::vector<GroundMeshesController*>& out) {
        // Declared outside the loop so that one variable reaches the pieces from left to right;
        // each layer begins again at zero.
        float edgeOffset = 0.0f;
        for (int i = 0; i < count; ++i) {
            GameObject* piece = GameObject::Create("Piece");
            piece->transform().SetPosition({view.groundStartX + kPieceWidth * static_cast<float>(i),
                                            startY - kDrop * static_cast<float>(i), z});
            GameObject* visuals = Require(engine::Instantiate(prefab, &piece->transform()));
            auto* controller = visuals->GetComponent<GroundMeshesController>();
            controller->SetCurve(HillCurve(kPieceWidth, kDrop, kPoints), edgeOffset);
            out.push_back(controller);
        }
    };
    // The far row covers x from -40 to 88 and the main row -40 to 56. SurfaceAt assumes the main
    // row's start height of 0, so another value here would part the rider from the ground.
    layer(*meshesFar, 30.0f, 2.0f, 8, view.farPieces);
    layer(*meshes, 0.0f, 0.0f, 6, view.mainPieces);

    view.rider = GameObject::Create("Rider");
    view.rider->transform().SetPosition({0.0f, SurfaceAt(0.0f) + 0.5f, 0.0f});
    Require(engine::Instantiate(*ball, &view.rider->transform()));
    // The shadow has no parent, so moving the rider's transform later does not carry it along.
    GameObject* riderShadow = Require(engine::Instantiate(*shadow));
    riderShadow->transform().SetPosition({0.0f, SurfaceAt(0.0f), 0.0f});

    // Snow dust behind the rider.
    GameObject* dust = GameObject::Create("Dust", &view.rider->transform());
    {
        engine::Runtime::Batch batch(engine::Runtime::Current());
        auto* particles = dust->AddComponent<engine::ParticleSystem>();
        particles->main.startSpeed = engine::MinMaxFloat(1.0f, 3.0f);
        particles->main.startSize = engine::MinMaxFloat(0.1f, 0.3f);
        particles->main.startLifetime = 0.8f;
        particles->main.simulationSpace = engine::ParticleSimulationSpace::world;
        // At 60 a second and 0.8 seconds of life, about 48 particles are alive once the spray has
        // settled.
        particles->emission.rateOverTime = 60.0f;
        particles->randomSeed = 3;
        auto* renderer = dust->AddComponent<engine::ParticleSystemRenderer>();
        renderer->sprite = engine::Assets::Load<engine::Sprite>("sprites/spark");
        renderer->SetSortingLayerName("Effects");
    }
    dust->transform().SetLocalPosition({-0.4f, -0.3f, 0.0f});

    GameObject* rig = GameObject::Create("View");
    rig->transform().SetPosition({6.0f, SurfaceAt(0.0f) + 4.0f, -distance});
    view.camera = rig->AddComponent<engine::Camera>();
    view.camera->fieldOfView = 40.0f;
    view.camera->gameObject().SetTag("MainCamera");
    Require(engine::Instantiate(*sky, &rig->transform()));

    // The read-outs hang in the world at the top of the view.
    auto readout = [&](const char* text, float x) {
        GameObject* object = GameObject::Create("Readout", &rig->transform());
        // The local z cancels the rig's -distance, which keeps the texts in the rider's plane at z
        // = 0 for any distance. With the rig at (6, -1), they sit at height 4.5, at x = -2 and x =
        // 14.
        object->transform().SetLocalPosition({x, 5.5f, distance});
        auto* mesh = object->AddComponent<engine::TextMesh>();
        mesh->text = text;
        mesh->characterSize = 1.2f;
        mesh->color = engine::Color(1.0f, 1.0f, 1.0f, 0.95f);
        mesh->SetSortingLayerName("UI");
    };
    readout("128", -8.0f);
    readout("42", 8.0f);
    return view;
}

}  // namespace moodslope::scenarios
