// The storm's haze drawn for real: the sky and the far sprites over it add the haze in their
// own shaders, and the picture is the one an additive layer of haze over them would give
// (sky + haze; sprite blended over the sky, + haze), under a dimmed light.

#include "tests/engine/render/RenderFixture.h"
#include "tests/support/PrivateTempDir.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenery/SkyRenderer.h"

#include <gtest/gtest.h>

using engine::Color;
using moodslope::testing::RenderFixture;

// Draws a flat sky with a half-transparent sprite over its left half, then compares one pixel of
// each half with colours worked out by hand, first without haze and then with it.
TEST_F(RenderFixture, TheHazeInTheBackdropsShadersLooksLikeALayerAddedOverThem) {
    auto* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* light = engine::GameObject::Create("Light")->AddComponent<engine::Light2D>();
    // Three different channel values, none of them 1, so a shader that leaves out the light or
    // mixes up channels misses the expected colours.
    light->color = Color(0.8f, 0.7f, 0.9f, 1.0f);

    const Color sky(0.3f, 0.4f, 0.5f, 1.0f), cloud(0.8f, 0.2f, 0.1f, 0.5f);
    engine::Material skyMaterial, backdrop;
    skyMaterial.shader = "sky";
    skyMaterial.blend = engine::BlendMode::opaque;
    // Both ends of the gradient get the same colour, so the expected sky does not depend on the
    // height of the sample.
    skyMaterial.SetColor("_BottomColor", sky);
    skyMaterial.SetColor("_TopColor", sky);
    backdrop.shader = "backdrop";
    auto* skyObject = engine::GameObject::Create("Sky");
    skyObject->transform().SetLocalScale({40, 20, 1});
    auto* skyRenderer = skyObject->AddComponent<SkyRenderer>();
    skyRenderer->sharedMaterial = &skyMaterial;
    // Drawn before the sprite, which has to blend over a finished sky.
    skyRenderer->sortingOrder = -100;
    // A half-transparent sprite over the left half of the view.
    auto* sprite = engine::GameObject::Create("Cloud")->AddComponent<engine::SpriteRenderer>();
    sprite->transform().SetPosition({-5, 0, 0});
    sprite->transform().SetLocalScale({10, 10, 1});
    sprite->color = cloud;
    sprite->sharedMaterial = &backdrop;

    const testsupport::PrivateTempDir folder("moodslope-haze");
    struct Case {
        Color haze;
        const char* what;
    };
    for (const Case& c : {Case{Color(0.0f, 0.0f, 0.0f, 0.0f), "clear air"},
                          Case{Color(0.25f, 0.26f, 0.31f, 0.0f), "a storm's haze"}}) {
        SCOPED_TRACE(c.what);
        const float amount = c.haze == Color(0.0f) ? 0.0f : 1.0f;
        // Both materials need the same haze: a pixel under the sprite gets part of its haze from
        // each of them.
        for (engine::Material* m : {&skyMaterial, &backdrop}) {
            m->SetColor("_Haze", c.haze);
            m->SetFloat("_hazeAmount", amount);
        }
        const std::string path = (folder / "haze.png").string();
        // The request is served by the frame that follows, so the file can only be loaded after
        // it. Both cases write to the same path, and each loads its picture before the next
        // replaces it.
        render->RequestScreenshot(path);
        runtime->Frame(1.0f / 60);
        const engine::Image shot = engine::Image::Load(path);
        // The sample columns 80 and 240 are the middles of the two halves only at this width.
        ASSERT_EQ(shot.width, 320);
        const Color l = light->color;
        // The light dims the haze as well: a red of 0.25 under 0.8 adds 0.2, so the hazy sky is
        // 0.3 * 0.8 + 0.2 = 0.44.
        const Color haze = c.haze * l;
        const Color overSky = sky * l + haze;
        // Haze counts once in full, after the blend: red is (0.15 + 0.4) * 0.8 + 0.2 = 0.64. With
        // alpha 0.5 the sprite brings half of the 0.2 and the sky behind it the other half; a
        // sprite adding it all unweighted would reach 0.74.
        const Color underCloud = (sky * (1.0f - cloud.a) + cloud * cloud.a) * l + haze;
        const Color right = shot.GetPixel(240, 90), left = shot.GetPixel(80, 90);
        EXPECT_NEAR(right.r, overSky.r, 0.01f);
        EXPECT_NEAR(right.g, overSky.g, 0.01f);
        EXPECT_NEAR(right.b, overSky.b, 0.01f);
        EXPECT_NEAR(left.r, underCloud.r, 0.01f);
        EXPECT_NEAR(left.g, underCloud.g, 0.01f);
        EXPECT_NEAR(left.b, underCloud.b, 0.01f);
    }
}
