/*
 * Checks components that copy authored settings onto a renderer, a camera or a particle system,
 * and helpers that find the root of a nested rectangle. The component tests differ in when the
 * copying happens: on every frame for the renderer, on activation for the camera, and on request
 * for particles. The rectangle test needs no frames, since its results follow from the transforms
 * alone.
 */
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "modules/utilitypresentation/AnimationParticles.h"
#include "modules/utilitypresentation/CameraSortingMode.h"
#include "modules/utilitypresentation/RectTransformExtensionMethods.h"
#include "modules/utilitypresentation/RendererSortingController.h"

#include <gtest/gtest.h>

using namespace WispModules::UtilityCollection;

TEST(RendererSortingController, KeepsItsRendererOnTheAuthoredLayerAndOrder) {
    engine::Runtime runtime;
    // The layer list has to hold every name used below before the renderer and controller refer to
    // them.
    engine::SortingLayer::SetNames({"Background", "Default", "Front"});
    auto* object = engine::GameObject::Create("Sprite");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    // Set before the controller is added, because the controller adopts the layer it finds on the
    // renderer.
    sprite->SetSortingLayerName("Background");
    auto* controller = object->AddComponent<RendererSortingController>();
    EXPECT_EQ(controller->renderer(), sprite);
    EXPECT_EQ(controller->sortingLayer.layerName, "Background") << "taken from the renderer on first use";

    controller->sortingLayer.layerName = "Front";
    controller->sortingOrder = 4;
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(sprite->sortingLayerName(), "Front");
    EXPECT_EQ(sprite->sortingOrder, 4);
    // A direct write lasts only until the next frame, so lasting changes have to go through the
    // controller.
    sprite->sortingOrder = 9;
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(sprite->sortingOrder, 4) << "re-applied after every update";
}

TEST(SmallComponents, CameraSortingAndAnimationParticles) {
    engine::Runtime runtime;
    auto* cameraObject = engine::GameObject::Create("Camera");
    // Kept inactive so that the mode and axis are in place before activation, which is when they
    // reach the camera.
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
    // Stopped first, so that a playing system afterwards is the work of PlayParticles.
    particles->Stop();
    auto* player = effect->AddComponent<AnimationParticles>();
    player->particles = particles;
    player->PlayParticles();
    EXPECT_TRUE(particles->isPlaying());
}

TEST(RectTransformExtensionMethods, TheRootIsTheOutermostRectangleAndPositionsAreInItsSpace) {
    engine::Runtime runtime;
    engine::GameObject* world = engine::GameObject::Create("World");  // no rectangle: not climbed past
    engine::GameObject* root = engine::GameObject::Create("Root", &world->transform());
    auto* rootRect = root->AddComponent<engine::RectTransform>();
    root->transform().SetLocalPosition({100, 50, 0});
    root->transform().SetLocalScale({2, 2, 1});
    engine::GameObject* mid = engine::GameObject::Create("Mid", &root->transform());
    mid->AddComponent<engine::RectTransform>();
    engine::GameObject* leaf = engine::GameObject::Create("Leaf", &mid->transform());
    auto* leafRect = leaf->AddComponent<engine::RectTransform>();
    // This sets a world position, so it comes after the root has been moved and scaled; a later
    // change to the root would carry the leaf along.
    leaf->transform().SetPosition({300, 150, 0});

    using namespace RectTransformExtensionMethods;
    EXPECT_EQ(&GetRootRectTransform(*leafRect), rootRect);
    // A rectangle with none above it is its own root.
    EXPECT_EQ(&GetRootRectTransform(*rootRect), rootRect);
    const engine::Vector3 p = GetRootPosition(*leafRect);
    // The root's offset is taken off and its scale divided out: (300 - 100) / 2 = 100 and (150 -
    // 50) / 2 = 50.
    EXPECT_NEAR(p.x, 100.0f, 1e-3f);
    EXPECT_NEAR(p.y, 50.0f, 1e-3f);
}
