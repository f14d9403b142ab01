// The endless chain of pooled ground pieces around a moving view, with the game's own piece
// template and pool.

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/GroundSegmentController.h"
#include "game/ground/RailController.h"
#include "game/view/ViewController.h"
#include "game/world/WorldProgressionController.h"
#include "modules/objectpooling/ObjectPool.h"
#include "modules/objectpooling/ObjectPoolBehaviour.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"

#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;

namespace {

using RandomFloat = WispModules::DynamicVariables::RandomFloat;

class GroundGeneratorTest : public ::testing::Test {
protected:
    GroundGeneratorTest() {
        engine::Random::InitState(3);
        engine::Runtime::Batch batch(runtime);
        world = engine::GameObject::Create("World")->AddComponent<WorldProgressionController>();
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        rig->transform().SetPosition({0, 0, -20});
        view = rig->AddComponent<ViewController>();
        engine::GameObject::Create("Camera", &rig->transform())->AddComponent<engine::Camera>();
        world->viewObject = rig;
        rider = engine::GameObject::Create("Rider");
        world->playerObject = rider;
        engine::GameObject* groundRoot = engine::GameObject::Create("Ground");
        controller = groundRoot->AddComponent<GroundController>();
        main = Layer(groundRoot, "Main", 0);
        controller->mainGroundLayer = main;
    }

    GroundGeneratorController* Layer(engine::GameObject* parent, const char* name, float z) {
        engine::GameObject* object = engine::GameObject::Create(name, &parent->transform());
        object->transform().SetLocalPosition({0, 0, z});
        auto* layer = object->AddComponent<GroundGeneratorController>();
        layer->groundTemplate = engine::Assets::Load<engine::Prefab>("templates/ground/piece");
        layer->generateDistance = 20.0f;
        layer->removeDistance = 10.0f;
        layer->groundStart = {-30, 2};
        auto& g = layer->groundSettings;
        g.width = RandomFloat(12.0f, 20.0f);
        g.height = RandomFloat(2.0f, 4.0f);
        g.deltaHeight = RandomFloat(-3.0f, -1.0f);
        g.leftRightRatio = RandomFloat(0.5f);
        for (RandomFloat* s :
             {&g.sharpnessLeftLow, &g.sharpnessLeftHigh, &g.sharpnessRightHigh, &g.sharpnessRightLow})
            *s = RandomFloat(1.0f);
        layer->settingsReady = true;
        return layer;
    }

    /// Puts the view's right edge (at depth 0) at x.
    void ViewRightAt(float x) {
        engine::Transform& rig = view->transform();
        rig.SetPosition(rig.position() + Vector3(x - view->Right(0.0f), 0, 0));
    }

    std::vector<GroundSegmentController*> Chain(const GroundGeneratorController* layer) const {
        std::vector<GroundSegmentController*> out;
        for (auto& ref : layer->ground) out.push_back(ref.Get());
        return out;
    }

    static float End(const GroundSegmentController* piece) { return piece->start().x + piece->width; }

    engine::Runtime runtime;
    WorldProgressionController* world = nullptr;
    ViewController* view = nullptr;
    engine::GameObject* rider = nullptr;
    GroundController* controller = nullptr;
    GroundGeneratorController* main = nullptr;
};

}  // namespace

TEST_F(GroundGeneratorTest, TheFirstFillCoversTheViewAndTheChainFollowsItOnePieceAFrame) {
    // The fill ran at creation, against the view as it stood: re-run it with the edge at 30.
    for (auto& piece : main->ground) piece->Remove();
    main->ground.clear();
    runtime.Frame(0.0f);
    ViewRightAt(30.0f);
    main->firstGroundCreated = false;
    main->CreateFirstGround();
    auto chain = Chain(main);
    ASSERT_GE(chain.size(), 2u);
    EXPECT_GT(End(chain.back()), 50.0f);
    EXPECT_LE(End(chain[chain.size() - 2]), 50.0f);  // it stopped at the first piece past 50
    for (std::size_t i = 1; i < chain.size(); ++i) {
        // Continuous: each piece starts where the last one ended, linked both ways.
        EXPECT_EQ(chain[i]->start(),
                  chain[i - 1]->start() + Vector2(chain[i - 1]->width, chain[i - 1]->deltaHeight));
        EXPECT_EQ(chain[i]->previous.Get(), chain[i - 1]);
        EXPECT_EQ(chain[i - 1]->rail->next.Get(), chain[i]->rail.Get());
    }
    const std::size_t filled = chain.size();
    runtime.Frame(0.0f);
    EXPECT_EQ(main->ground.size(), filled);  // the view did not move: nothing added

    // A jump far to the right: one piece per frame, never more, until the chain catches up.
    ViewRightAt(300.0f);
    for (int frame = 1; frame <= 6; ++frame) {
        const float before = End(main->ground.back().Get());
        runtime.Frame(0.0f);
        EXPECT_GT(End(main->ground.back().Get()), before);
        EXPECT_LE(main->activePieces(), static_cast<int>(filled) + frame);
    }
}

TEST_F(GroundGeneratorTest, PiecesBehindTheViewGoBackToThePoolAndComeBackUnlinked) {
    ViewRightAt(30.0f);
    runtime.Frame(0.0f);
    // Ride far: pieces leave on the left and come back on the right.
    for (int i = 0; i < 60; ++i) {
        ViewRightAt(30.0f + i * 8.0f);
        runtime.Frame(0.0f);
    }
    auto chain = Chain(main);
    EXPECT_LE(main->activePieces(), 7);
    EXPECT_GE(main->piecesCreated, 20);
    // Every piece ever made is still one of a handful: the pool hands back the returned ones.
    auto* pool =
        WispModules::ObjectPooling::PoolObjectExtensionMethods::SourceOf(*main->groundTemplate)->objectPool();
    EXPECT_LE(pool->instance()->count(), 8);
    EXPECT_EQ(pool->instance()->count() - pool->instance()->activeAmount(), main->pooledPieces());
    // The first piece does not hold on to the one that left before it, nor does its rail:
    // a rider rolling back must stop at the chain's end, not walk onto a reused piece.
    EXPECT_EQ(chain.front()->previous.Get(), nullptr);
    EXPECT_EQ(chain.front()->rail->previous.Get(), nullptr);
    // Seams carry the neighbour's point next to them, so bodies cross without catching.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const auto& left = chain[i - 1]->rail->points();
        const Vector2 expected =
            chain[i - 1]->rail->railPosition() + left[left.size() - 2] - chain[i]->rail->railPosition();
        EXPECT_EQ(chain[i]->rail->edge->adjacentStartPoint(), expected);
    }
}

TEST_F(GroundGeneratorTest, WithoutAViewTheChainOnlyChangesAsItsOwnerChangesIt) {
    // Nothing to follow: pieces are added and taken by hand, and the frames between must not
    // put back what was taken (the chain would creep on by a piece a frame without end).
    world->viewObject = nullptr;
    runtime.Frame(0.0f);
    const std::size_t pieces = main->ground.size();
    for (int i = 0; i < 300; ++i) {
        main->AddNextGroundPart();
        main->ClipFirstPart();
        runtime.Frame(1.0f / 50.0f);
    }
    EXPECT_EQ(main->ground.size(), pieces);
    auto* pool =
        WispModules::ObjectPooling::PoolObjectExtensionMethods::SourceOf(*main->groundTemplate)->objectPool();
    EXPECT_LE(pool->instance()->count(), static_cast<int>(pieces) + 2);
}

TEST_F(GroundGeneratorTest, TheLineUnderXIsTheFirstThatHoldsItOnEveryPoint) {
    // Every point, the middle of every line, just outside both ends: the line found is the
    // first one whose two ends hold x, as a walk from the left would find it.
    for (const GroundSegmentController* piece : Chain(main)) {
        const auto& curve = piece->curve;
        const float sx = piece->start().x;
        std::vector<float> xs{sx - 0.01f, sx + curve.back().x + 0.01f};
        for (std::size_t i = 0; i < curve.size(); ++i) {
            xs.push_back(sx + curve[i].x);
            if (i + 1 < curve.size()) xs.push_back(sx + 0.5f * (curve[i].x + curve[i + 1].x));
        }
        for (float x : xs) {
            const float lx = x - sx;
            int expected = -1;
            for (std::size_t i = 0; i + 1 < curve.size() && expected < 0; ++i)
                if (curve[i].x <= lx && lx <= curve[i + 1].x) expected = static_cast<int>(i);
            EXPECT_EQ(piece->GetGroundIndex(x), expected) << "x " << x;
        }
    }
}

TEST_F(GroundGeneratorTest, GroundLevelIsTheStraightLineOfThePieceThatStartsThere) {
    auto chain = Chain(main);
    ASSERT_GE(chain.size(), 2u);
    const GroundSegmentController* second = chain[1];
    const Vector2 s = second->start();
    EXPECT_FLOAT_EQ(main->GetGroundLevel(s.x), s.y);  // [x, x + width): the seam is the next piece's
    EXPECT_FLOAT_EQ(main->GetGroundLevel(s.x + second->width * 0.25f), s.y + 0.25f * second->deltaHeight);
    EXPECT_EQ(main->GetGroundSegment(s.x), second);
    EXPECT_FLOAT_EQ(main->GetGroundLevel(-1000.0f), 2.0f);  // outside the chain: groundStart.y
    EXPECT_FLOAT_EQ(main->GetGroundLevel(1e6f), 2.0f);
    EXPECT_EQ(main->GetGroundSegment(1e6f), nullptr);
    EXPECT_EQ(main->GetGroundHillPast(s.x + 0.1f), second);  // its hilltop is still ahead
    float h = 0.0f;
    ASSERT_TRUE(main->GetGroundHeight(s.x + second->widthLeft, h));
    EXPECT_NEAR(h, s.y + second->curve[second->curveHilltopIndex].y, 1e-4f);

    // Recentering lowers the level at once, before the next frame computes it again.
    rider->transform().SetPosition({s.x, 0, 0});
    runtime.Frame(0.0f);
    const float level = main->groundLevel;
    WorldProgressionController::onWorldRecenter.Raise({-100.0f, -40.0f});
    EXPECT_FLOAT_EQ(main->groundLevel, level - 40.0f);
}

TEST_F(GroundGeneratorTest, ALayerOffsetFromTheMainGroundEndsOnItsBaselinePlusTheOffset) {
    GroundGeneratorController* far = nullptr;
    {
        engine::Runtime::Batch batch(runtime);
        far = Layer(&controller->gameObject(), "Far", 5.0f);
        far->offsetFromBaseGround.SetFloat(2.0f);
    }
    for (const GroundSegmentController* piece : Chain(far)) {
        const float endX = piece->start().x + piece->width;
        if (endX >= End(main->ground.back().Get())) continue;  // past the main chain: no baseline
        EXPECT_NEAR(piece->start().y + piece->deltaHeight, main->GetGroundLevel(endX) + 2.0f, 1e-4f);
    }
}

TEST_F(GroundGeneratorTest, TheInversionChanceDecidesHillOrValley) {
    for (const float chance : {0.0f, 1.0f}) {
        main->groundSettings.invertedChance.SetConstant(chance);
        for (int i = 0; i < 8; ++i) {
            main->AddNextGroundPart();
            const GroundSegmentController* piece = main->ground.back().Get();
            const float top = piece->curve[piece->curveHilltopIndex].y;
            EXPECT_EQ(top < 0.0f, chance == 1.0f) << chance;
        }
    }
}
