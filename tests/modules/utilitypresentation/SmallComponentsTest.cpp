#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "modules/utilitypresentation/AnimationParticles.h"
#include "modules/utilitypresentation/CameraSortingMode.h"
#include "modules/utilitypresentation/RendererSortingController.h"

#include <gtest/gtest.h>

using namespace WispModules::UtilityCollection;

TEST(RendererSortingController, KeepsItsRendererOnTheAuthoredLayerAndOrder) {
    engine::Runtime runtime;
    engine::SortingLayer::SetNames({"Background", "Default", "Front"});
    auto* object = engine::GameObject::Create("Sprite");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSortingLayerName("Background");
    auto* controller = object->AddComponent<RendererSortingController>();
    EXPECT_EQ(controller->renderer(), sprite);
    EXPECT_EQ(controller->sortingLayer.layerName, "Background") << "taken from the renderer on first use";

    controller->sortingLayer.layerName = "Front";
    controller->sortingOrder = 4;
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(sprite->sortingLayerName(), "Front");
    EXPECT_EQ(sprite->sortingOrder, 4);
    sprite->sortingOrder = 9;
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(sprite->sortingOrder, 4) << "re-applied after every update";
}

TEST(SmallComponents, CameraSortingAndAnimationParticles) {
    engine::Runtime runtime;
    auto* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetActive(false);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* sorting = cameraObject->AddComponent<CameraSortingMode>();
    sorting->sortMode = engine::TransparencySortMode::customAxis;
    sorting->sortAxis = {0, 1, 0};
    cameraObject->SetActive(true);
    EXPECT_EQ(camera->transparencySortMode, engine::TransparencySortMode::customAxis);
    EXPECT_EQ(camera->transparencySortAxis, engine::Vector3(0, 1, 0));

    auto* effect = engine::GameObject::Create("Dust");
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    particles->Stop();
    auto* player = effect->AddComponent<AnimationParticles>();
    player->particles = particles;
    player->PlayParticles();
    EXPECT_TRUE(particles->isPlaying());
}
