// An interface image blurred by its effect, looked at in the pixels the real renderer draws.

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "modules/objecteffects/BehaviourEffectExtensionMethods.h"
#include "modules/objecteffects/EffectBlurImage.h"
#include "modules/objecteffects/EffectEventType.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

using namespace WispModules::ObjectEffects;
namespace fx = WispModules::ObjectEffects::BehaviourEffectExtensionMethods;

namespace {

class EffectBlurImageTest : public moodslope::testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::Screen::SetSize(320, 180);
        // A picture 32 texels wide, white on its left half and black on its right, over the
        // whole window: ten pixels a texel, the edge at x = 160.
        engine::Image picture(32, 32, 0x000000ffu);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 16; ++x) picture.SetPixel(x, y, engine::Color(1.0f));
        auto* texture = engine::Texture::Create("halves", picture, engine::FilterMode::point);
        auto* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        auto* object = engine::GameObject::Create("Picture", &root->transform());
        object->SetActive(false);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({320, 180});
        image = object->AddComponent<engine::UiImage>();
        image->sprite = engine::Sprite::Create(texture);
        blur = object->AddComponent<EffectBlurImage>();
        EffectBlurImageSettings& s = blur->settings.SetConstant();
        s.blurSpeed.moveSpeed.SetConstant(8.0f);  // texels a second
        s.blurSpeed.mode = WispModules::DynamicVariables::LerpMoveMode::move;
        EffectFloatReaction& out = s.reactions.emplace_back();
        out.eventType = EffectEventType::GetEventTypeByName(EffectEventType::kIsVisible);
        out.target.SetConstant(4.0f);
        object->SetActive(true);
    }
    /// Red of the pixel `x` pixels from the left, half way up, in the next frame drawn.
    float RedAt(int x) {
        const std::string path = (folder / "frame.png").string();
        render->RequestScreenshot(path);
        runtime->Frame(1.0f / 60.0f);
        return engine::Image::Load(path).GetPixel(x, 90).r;
    }

    testsupport::PrivateTempDir folder{"moodslope-blur"};
    engine::UiImage* image = nullptr;
    EffectBlurImage* blur = nullptr;
};

}  // namespace

TEST_F(EffectBlurImageTest, TheImageSoftensByItsRadiusAndIsSharpAgainWithItsOwnMaterialAtZero) {
    // 2.5 texels right of the edge, and well inside the white half.
    constexpr int kNearEdge = 185, kInsideWhite = 60;
    EXPECT_NEAR(RedAt(kNearEdge), 0.0f, 0.02f) << "sharp before any reaction";
    EXPECT_EQ(image->material, nullptr) << "a resting image batches with the canvas's material";

    int done = 0;
    fx::FireEffect(
        image->gameObject(), [&] { ++done; }, EffectEventType::kIsVisible, 1.0f, true);
    EXPECT_EQ(done, 1) << "an instant blur completes inside the fire";
    const float blurred = RedAt(kNearEdge);
    EXPECT_GT(blurred, 0.05f) << "white bleeds over the edge";
    EXPECT_LT(blurred, 0.5f);
    EXPECT_NEAR(RedAt(kInsideWhite), 1.0f, 0.02f) << "far from the edge the picture is unchanged";
    ASSERT_NE(image->material, nullptr);
    EXPECT_EQ(image->material->shader, EffectBlurImage::kBlurShader);

    // Half the multiplier: half the radius, reached over time (2 texels at 8 a second).
    fx::FireEffect(
        image->gameObject(), [&] { ++done; }, EffectEventType::kIsVisible, 0.5f);
    int frames = 0;
    while (done < 2 && frames < 120) {
        runtime->Frame(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_NEAR(frames, 15, 1) << "a quarter second";
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(blur->blur, 2.0f);
    EXPECT_LT(RedAt(kNearEdge), blurred) << "a smaller radius reaches less far";

    fx::FireEffect(image->gameObject(), EffectEventType::kIsVisible, 0.0f);
    for (int i = 0; i < 30; ++i) runtime->Frame(1.0f / 60.0f);
    EXPECT_NEAR(RedAt(kNearEdge), 0.0f, 0.02f) << "sharp again at radius 0";
    EXPECT_EQ(image->material, nullptr) << "back on the canvas's material";
}
