#include "game/ground/meshes/GroundEdgeMeshController.h"
#include "game/ground/meshes/GroundMeshesController.h"
#include "game/ground/meshes/MeshRendererSortingController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <limits>

using engine::GameObject;
using engine::Vector2;

namespace {

// A ground piece as the pool makes it: the body renderer on the piece, a main strip and two
// more strips below it, one of them inactive.
struct Piece {
    GameObject* root = nullptr;
    GroundMeshesController* meshes = nullptr;
    GroundEdgeMeshController* main = nullptr;
    GroundEdgeMeshController* extra = nullptr;
    GroundEdgeMeshController* hidden = nullptr;
};

GroundEdgeMeshController* AddStrip(GameObject& parent, const char* name, float heightOffset,
                                   float thickness) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>();
    auto* edge = object->AddComponent<GroundEdgeMeshController>();
    edge->heightOffset = heightOffset;
    edge->edgeThickness = thickness;
    return edge;
}

Piece MakePiece(engine::Material* material, Vector2 at) {
    Piece p;
    p.root = GameObject::Create("Piece");
    p.root->transform().SetPosition({at.x, at.y, 0});
    p.root->AddComponent<engine::MeshFilter>();
    auto* renderer = p.root->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterial = material;
    p.main = AddStrip(*p.root, "Grass", 0.2f, 0.6f);
    p.extra = AddStrip(*p.root, "Snow", 0.4f, 0.3f);
    p.hidden = AddStrip(*p.root, "Glow", 0.1f, 0.1f);
    p.hidden->gameObject().SetActive(false);
    {
        engine::Runtime::Batch batch(engine::Runtime::Current());
        p.meshes = p.root->AddComponent<GroundMeshesController>();
        p.meshes->groundRenderer = renderer;
        p.meshes->mainEdge = p.main;
        p.meshes->depth = 3.0f;
        p.meshes->textureScale = 2.0f;
    }
    return p;
}

class GroundMeshesTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    engine::Texture texture;
    engine::Material material;
    void SetUp() override {
        texture.SetImage(engine::Image(64, 32));
        material.SetMainTexture(&texture);
    }
};

}  // namespace

TEST_F(GroundMeshesTest, BodyReachesDepthBelowBothEndsWithWorldAnchoredTexture) {
    Piece p = MakePiece(&material, {10, 4});
    const std::vector<Vector2> curve{{0, 0}, {2, 1.5f}, {4, 1}, {6, -1}};
    float offset = 0.0f;
    p.meshes->SetCurve(curve, offset);
    auto& body = *p.root->GetComponent<engine::MeshFilter>()->mesh;
    // The curve, the band's top under each of its points, then the two bottom corners.
    ASSERT_EQ(body.vertices().size(), 2 * curve.size() + 2);
    EXPECT_EQ(body.vertices()[8], engine::Vector3(6, -4, 0));
    EXPECT_EQ(body.vertices()[9], engine::Vector3(0, -3, 0));
    EXPECT_EQ(body.triangles().size(), 3u * (body.vertices().size() - 2));
    // u = 2 * (x + 10) / 2, v = (y + 4) / 2
    EXPECT_EQ(body.uv()[1], Vector2(12.0f, 2.75f));
    EXPECT_TRUE(p.meshes->hasMesh);
}

TEST_F(GroundMeshesTest, MainStripAdvancesTheLayerOffsetOthersStartWithIt) {
    Piece p = MakePiece(&material, {0, 0});
    ASSERT_EQ(p.meshes->edgeMeshes.size(), 2u) << "the inactive strip is found too, the main one is not";
    const std::vector<Vector2> curve{{0, 0}, {3, 0}, {6, 0}};
    float offset = 1.0f;
    p.meshes->SetCurve(curve, offset);
    // uvHeight = 0.6 + 0.2 of the main strip for all strips; stretch 0.5 over 6 units.
    const float expectedEnd = 1.0f + 6.0f * 0.5f / 0.8f;
    EXPECT_NEAR(offset, expectedEnd, 1e-5f);
    for (auto* edge : {p.main, p.extra, p.hidden}) {
        auto& mesh = *edge->meshFilter->mesh;
        EXPECT_NEAR(mesh.uv()[0].x, 1.0f, 1e-6f) << edge->gameObject().name();
        EXPECT_NEAR(mesh.uv()[2].x, expectedEnd, 1e-5f) << edge->gameObject().name();
    }
    // Each strip keeps its own height.
    EXPECT_NEAR(p.extra->meshFilter->mesh->vertices()[1].y, 0.4f, 1e-6f);
}

TEST_F(GroundMeshesTest, TwoPiecesOfALayerJoinAtTheSeam) {
    Piece a = MakePiece(&material, {0, 0});
    const std::vector<Vector2> curveA{{0, 0}, {2, 1}, {5, -1}};
    float offset = 0.0f;
    a.meshes->SetCurve(curveA, offset);
    Piece b = MakePiece(&material, {5, -1});
    b.meshes->SetCurve({{0, 0}, {3, 2}, {4, 0}}, offset);

    auto& stripA = *a.main->meshFilter->mesh;
    auto& stripB = *b.main->meshFilter->mesh;
    EXPECT_FLOAT_EQ(stripB.uv()[0].x, stripA.uv()[curveA.size() - 1].x);
    // The body texture is anchored in the world: the same world point has the same uv.
    auto& bodyA = *a.root->GetComponent<engine::MeshFilter>()->mesh;
    auto& bodyB = *b.root->GetComponent<engine::MeshFilter>()->mesh;
    EXPECT_EQ(bodyA.uv()[2], bodyB.uv()[0]);
}

// A reused piece fills its own meshes again, as a fresh piece would build them: nothing of the
// longer hill before stays behind. A mesh that someone else still shows is left as it was.
TEST_F(GroundMeshesTest, ReusedPieceFillsItsMeshesAgainAsAFreshOneWould) {
    // A straight run first, so the earlier build drops points that the later one keeps.
    const std::vector<Vector2> longer{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1.5f}, {6, -1}};
    const std::vector<Vector2> shorter{{0, 0}, {2, 1}, {4, 0}};
    Piece reused = MakePiece(&material, {0, 0});
    Piece fresh = MakePiece(&material, {0, 0});
    reused.meshes->bendTolerance = fresh.meshes->bendTolerance = 0.01f;
    float offset = 0.0f;
    reused.meshes->SetCurve(longer, offset);
    auto bodyOf = [](Piece& p) { return p.root->GetComponent<engine::MeshFilter>()->mesh; };
    const engine::Mesh* body = bodyOf(reused).get();
    const std::shared_ptr<engine::Mesh> held = reused.extra->meshFilter->mesh;
    const std::vector<engine::Vector3> heldVertices = held->vertices();

    float reusedOffset = 0.5f, freshOffset = 0.5f;
    reused.meshes->SetCurve(shorter, reusedOffset);
    fresh.meshes->SetCurve(shorter, freshOffset);

    EXPECT_EQ(bodyOf(reused).get(), body) << "the body's mesh is filled again";
    EXPECT_NE(reused.extra->meshFilter->mesh, held) << "a shared strip gets a mesh of its own";
    EXPECT_EQ(held->vertices(), heldVertices);
    EXPECT_EQ(reusedOffset, freshOffset);
    const std::pair<std::shared_ptr<engine::Mesh>, std::shared_ptr<engine::Mesh>> pairs[] = {
        {bodyOf(reused), bodyOf(fresh)},
        {reused.main->meshFilter->mesh, fresh.main->meshFilter->mesh},
        {reused.extra->meshFilter->mesh, fresh.extra->meshFilter->mesh},
        {reused.hidden->meshFilter->mesh, fresh.hidden->meshFilter->mesh},
    };
    for (const auto& [a, b] : pairs) {
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->vertices(), b->vertices()) << a->name();
        EXPECT_EQ(a->uv(), b->uv()) << a->name();
        EXPECT_EQ(a->triangles(), b->triangles()) << a->name();
        EXPECT_TRUE(a->colors().empty() && a->normals().empty()) << a->name();
        EXPECT_EQ(a->bounds().min(), b->bounds().min()) << a->name();
        EXPECT_EQ(a->bounds().max(), b->bounds().max()) << a->name();
    }
}

// A strip whose material cannot show anywhere over its piece (an overlay faded out there) is
// left without a mesh until the material's range reaches the piece; then it is built as it
// would have been at once, from the texture offset the piece's strips started with.
TEST_F(GroundMeshesTest, AStripThatCannotShowWaitsUntilItsMaterialReachesThePiece) {
    engine::Material overlay;
    overlay.shownFromX = -std::numeric_limits<float>::infinity();
    overlay.shownToX = -20.0f;  // fades out well left of the piece at x 10..16
    const std::vector<Vector2> curve{{0, 0}, {2, 1.5f}, {4, 1}, {6, -1}};
    Piece waiting = MakePiece(&material, {10, 4});
    Piece atOnce = MakePiece(&material, {10, 4});
    waiting.extra->meshRenderer->sharedMaterial = &overlay;
    float waitingOffset = 0.25f, atOnceOffset = 0.25f;
    waiting.meshes->SetCurve(curve, waitingOffset);
    atOnce.meshes->SetCurve(curve, atOnceOffset);
    EXPECT_FALSE(waiting.extra->meshFilter->mesh) << "nothing to draw where the overlay is faded out";
    EXPECT_TRUE(waiting.main->meshFilter->mesh && waiting.hidden->meshFilter->mesh);
    EXPECT_EQ(waitingOffset, atOnceOffset) << "the main strip runs the layer's offset on as ever";

    // A range that ends short of the piece's strips still leaves it waiting ...
    overlay.shownToX = 7.0f;
    waiting.meshes->BuildStripsThatShow();
    EXPECT_FALSE(waiting.extra->meshFilter->mesh);
    // ... one that reaches into them builds it. The layer's offset has moved on meanwhile.
    overlay.shownFromX = 15.0f;
    overlay.shownToX = std::numeric_limits<float>::infinity();
    waitingOffset = 7.0f;
    waiting.meshes->BuildStripsThatShow();
    ASSERT_TRUE(waiting.extra->meshFilter->mesh);
    const engine::Mesh& late = *waiting.extra->meshFilter->mesh;
    const engine::Mesh& early = *atOnce.extra->meshFilter->mesh;
    EXPECT_EQ(late.vertices(), early.vertices());
    EXPECT_EQ(late.uv(), early.uv());
    EXPECT_EQ(late.triangles(), early.triangles());
    EXPECT_EQ(waitingOffset, 7.0f);

    // Reused where the overlay cannot show, the strip shows nothing of its last hill.
    overlay.shownFromX = 100.0f;
    waiting.meshes->SetCurve({{0, 0}, {3, 1}, {5, 0}}, waitingOffset);
    EXPECT_FALSE(waiting.extra->meshFilter->mesh);
}

TEST(MeshRendererSortingController, AppliesAtCreationAndFollowsChanges) {
    engine::Runtime runtime;
    engine::SortingLayer::SetNames({"Background", "Default", "Ground"});
    GameObject* object = GameObject::Create("Mesh");
    object->AddComponent<engine::MeshFilter>();
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    MeshRendererSortingController* sorting = nullptr;
    {
        engine::Runtime::Batch batch(runtime);
        sorting = object->AddComponent<MeshRendererSortingController>();
        sorting->sortingOrder = 7;
        sorting->sortingLayerName = "Ground";
    }
    EXPECT_EQ(renderer->sortingOrder, 7);
    EXPECT_EQ(renderer->sortingLayerValue(), 2);

    runtime.Frame(1.0f / 60);
    sorting->sortingLayerName = "Background";
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(renderer->sortingLayerValue(), 0);
    EXPECT_EQ(renderer->sortingOrder, 7);
    sorting->sortingOrder = -3;
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(renderer->sortingOrder, -3);
}
