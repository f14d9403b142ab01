/*
 * Draws small scenes through the real renderer and checks the colours of the resulting pixels.
 * Most tests build a camera and a few quads, request a screenshot, run one frame so that it is
 * written, then load the file and sample it; one reads a render texture back instead, and another
 * only builds the shaders. The pictures are 320 pixels wide, with the world's origin at pixel
 * (160, 90) while the camera stands over it. At size 5 a unit covers 18 pixels, which is how
 * positions in the world turn into the sampled pixels.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/PrivateTempDir.h"

using moodslope::testing::RenderFixture;

TEST_F(RenderFixture, DrawsSpriteOverClearColour) {
    auto* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->backgroundColor = engine::Color(0, 0, 1, 1);
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* quad = engine::GameObject::Create("Quad");
    auto* sprite = quad->AddComponent<engine::SpriteRenderer>();
    sprite->color = engine::Color(1, 0, 0, 1);
    quad->transform().SetLocalScale({2, 2, 1});
    const testsupport::PrivateTempDir folder("moodslope-pixels");
    std::string path = (folder / "pixel.png").string();
    // The request has to come before the frame, as the picture is taken while that frame is drawn.
    render->RequestScreenshot(path);
    runtime->Frame(1.0f / 60);
    engine::Image shot = engine::Image::Load(path);
    ASSERT_EQ(shot.width, 320);
    // The quad is 2 units or 36 pixels wide, so it covers about 142 to 178 and holds the centre,
    // while (5, 5) shows the background.
    auto centre = shot.GetPixel(160, 90);
    auto corner = shot.GetPixel(5, 5);
    EXPECT_NEAR(centre.r, 1.0f, 0.02f);
    EXPECT_NEAR(corner.b, 1.0f, 0.02f);
}

TEST_F(RenderFixture, BlurSoftensAHardEdge) {
    auto* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->backgroundColor = engine::Color(0, 0, 0, 1);
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* half = engine::GameObject::Create("White half")->AddComponent<engine::SpriteRenderer>();
    half->transform().SetPosition({-10, 0, 0});
    // Centred at -10 and 20 wide, it spans -20 to 0 and puts its right edge on the middle of the
    // screen.
    half->transform().SetLocalScale({20, 20, 1});  // covers x < 0

    const testsupport::PrivateTempDir folder("moodslope-pixels");
    // Each call draws a new frame over the same file, so changes made to the volume between calls
    // show in the next value.
    auto edgeValue = [&](int x) {
        std::string path = (folder / "blur.png").string();
        render->RequestScreenshot(path);
        runtime->Frame(1.0f / 60);
        return engine::Image::Load(path).GetPixel(x, 90).r;
    };
    EXPECT_NEAR(edgeValue(161), 0.0f, 0.02f) << "sharp: black just right of the edge";
    auto* volume = engine::GameObject::Create("Volume")->AddComponent<engine::PostProcessVolume>();
    volume->depthOfField.active = true;
    volume->depthOfField.focalLength = 300.0f;
    const float blurred = edgeValue(161);
    EXPECT_GT(blurred, 0.05f);
    // The sample lies on the black side of the edge, so blur may lighten it but should leave it
    // below the halfway value.
    EXPECT_LT(blurred, 0.5f);
    volume->depthOfField.active = false;
    // Switching the effect off must bring back the sharp edge, with nothing left over from the
    // blurred frame.
    EXPECT_NEAR(edgeValue(161), 0.0f, 0.02f);
}

TEST_F(RenderFixture, CameraDrawsIntoATextureThatReadsBackAndBlitsScaled) {
    auto* target = engine::RenderTexture::GetTemporary(64, 32);
    auto* cameraObject = engine::GameObject::Create("Capture camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->backgroundColor = engine::Color(0, 1, 0, 1);
    // With a target set, the camera draws into the 64 x 32 texture in the normal course of the
    // frame, with no screenshot needed.
    camera->targetTexture = target;
    cameraObject->transform().SetPosition({0, 0, -10});
    runtime->Frame(1.0f / 60);
    const engine::Image& pixels = target->ReadPixels();
    ASSERT_EQ(pixels.width, 64);
    EXPECT_NEAR(pixels.GetPixel(10, 10).g, 1.0f, 0.01f);

    // GPU and CPU scaling agree on a smooth picture.
    engine::Image gradient(100, 10);
    // The rows are alike, so only scaling across matters and the order of rows cannot affect the
    // result.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x) gradient.SetPixel(x, y, engine::Color(x / 99.0f, 0, 0, 1));
    engine::Texture source;
    source.SetImage(gradient);
    auto* small = engine::RenderTexture::GetTemporary(25, 5);
    engine::Graphics::Blit(source, *small);
    // Column 12 of 25 covers source columns 48 to 51, whose mean is 49.5 / 99 = 0.5, so both
    // scalers should come out near that.
    const float gpu = small->ReadPixels().GetPixel(12, 2).r;
    engine::Image cpu = gradient.Resized(25, 5);
    EXPECT_NEAR(gpu, cpu.GetPixel(12, 2).r, 0.03f);
    // Both textures are handed back only after the last read of their pixels.
    engine::RenderTexture::ReleaseTemporary(small);
    engine::RenderTexture::ReleaseTemporary(target);
}

TEST_F(RenderFixture, PropertyLeftOutOfAMaterialDoesNotTakeAnotherMaterialsValue) {
    auto* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->backgroundColor = engine::Color(0, 0, 0, 1);
    cameraObject->transform().SetPosition({0, 0, -10});
    // Two materials of one shader: the left shows its overlay, the right leaves "_alpha" out.
    engine::Material painted, bare;
    painted.shader = bare.shader = "overlay";
    painted.SetFloat("_alpha", 1.0f);
    auto quad = [&](float x, engine::Material* material, int order) {
        auto* r = engine::GameObject::Create("Quad")->AddComponent<engine::SpriteRenderer>();
        r->transform().SetPosition({x, 0, 0});
        r->transform().SetLocalScale({4, 4, 1});
        r->sharedMaterial = material;
        r->sortingOrder = order;
    };
    // The order matters: the painted quad draws first and sets "_alpha" to 1. Shader values
    // persist between draws in OpenGL, so the bare quad, drawn second with the same shader, would
    // show green if the old value were kept.
    quad(-3, &painted, 0);
    quad(3, &bare, 1);
    const testsupport::PrivateTempDir folder("moodslope-pixels");
    const std::string path = (folder / "leak.png").string();
    render->RequestScreenshot(path);
    runtime->Frame(1.0f / 60);
    engine::Image shot = engine::Image::Load(path);
    // Three units are 54 pixels, so these two samples are the centres of the left and right quads.
    EXPECT_NEAR(shot.GetPixel(160 - 54, 90).g, 1.0f, 0.02f);
    EXPECT_NEAR(shot.GetPixel(160 + 54, 90).g, 0.0f, 0.02f) << "unset values read as zero";
}

TEST_F(RenderFixture, EveryShippedShaderBuilds) {
    auto* device = dynamic_cast<engine::GlDevice*>(render->device());
    ASSERT_NE(device, nullptr);
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator(engine::Assets::root() / "shaders")) {
        if (entry.path().extension() != ".frag") continue;
        const std::string name = entry.path().stem().string();
        // These two are paired with the full-screen vertex stage and the others with the sprite
        // one. A new full-screen shader has to be added here, or it is built with the wrong
        // partner.
        const bool fullscreen = name == "blit" || name == "blur";
        EXPECT_TRUE(device->Prepare(name, fullscreen ? "fullscreen" : "sprite")) << name;
        ++count;
    }
    // Without this, a folder holding no .frag files would pass because the loop checked nothing.
    EXPECT_GT(count, 0) << "no shaders found";
}

// The ground shaders compile their snow and glow in only while the property is above zero:
// each must still show when its property turns on, and vanish at zero or below.
TEST_F(RenderFixture, GroundShadersShowSnowAndGlowOnlyWhileTheirPropertyIsOn) {
    auto* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->backgroundColor = engine::Color(0, 0, 0, 1);
    cameraObject->transform().SetPosition({0, 0, -10});
    engine::Material material;
    // Opaque, so the alpha a shader puts out does not mix the black background into the sampled
    // colour.
    material.blend = engine::BlendMode::opaque;
    // Ground, snow and glow each have a primary colour to themselves, so one channel tells whether
    // one effect is showing.
    material.SetColor("_Color", engine::Color(1, 0, 0, 1));
    material.SetColor("_SnowColor", engine::Color(0, 0, 1, 1));
    material.SetColor("_EmissionColor", engine::Color(0, 1, 0, 1));
    material.SetFloat("_GroundHeight", -100.0f);  // all of the quad lies high: full snow
    material.SetFloat("_EndX", -100.0f);          // the overlay shows over the whole quad
    material.SetFloat("_StartX", -90.0f);
    auto* quad = engine::GameObject::Create("Quad")->AddComponent<engine::SpriteRenderer>();
    quad->transform().SetLocalScale({4, 4, 1});
    quad->sharedMaterial = &material;

    const testsupport::PrivateTempDir folder("moodslope-pixels");
    // Draws the scene with the material as it stands and returns the middle pixel by value, so it
    // outlives the temporary image.
    auto centre = [&] {
        const std::string path = (folder / "switch.png").string();
        render->RequestScreenshot(path);
        runtime->Frame(1.0f / 60);
        return engine::Image::Load(path).GetPixel(160, 90);
    };
    struct Case {
        const char* shader;
        const char* property;
        float engine::Color::*channel;  // the channel the property lights
    };
    for (const Case& c :
         {Case{"ground", "_Fill", &engine::Color::b}, Case{"ground", "_emission", &engine::Color::g},
          Case{"edge", "_Fill", &engine::Color::b}, Case{"edge", "_emission", &engine::Color::g},
          Case{"ground_overlay", "_Fill", &engine::Color::b},
          Case{"ground_overlay", "_emission", &engine::Color::g}}) {
        SCOPED_TRACE(std::string(c.shader) + " " + c.property);
        material.shader = c.shader;
        // The cases share one material, and the one before leaves its property at -1. Both are set
        // to zero so that only the property under test can light a channel.
        material.SetFloat("_Fill", 0.0f);
        material.SetFloat("_emission", 0.0f);
        // The off picture comes first: it proves the channel is dark on its own, so light in the
        // next picture has to come from the property.
        const engine::Color off = centre();
        EXPECT_NEAR(off.r, 1.0f, 0.02f);
        EXPECT_NEAR(off.*c.channel, 0.0f, 0.02f);
        material.SetFloat(c.property, 1.0f);
        EXPECT_GT(centre().*c.channel, 0.4f) << "on";
        material.SetFloat(c.property, -1.0f);
        EXPECT_NEAR(centre().*c.channel, 0.0f, 0.02f) << "below zero counts as off";
    }
}

TEST_F(RenderFixture, TrimmedSpriteShowsTheSamePixelsAsItsWholeQuad) {
    auto* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;  // 18 pixels a unit
    camera->backgroundColor = engine::Color(0.2f, 0.4f, 0.6f, 1);
    cameraObject->transform().SetPosition({0, 0, -10});
    // A soft disc in the left part of a picture that is transparent elsewhere, magnified so
    // that the fringe bilinear filtering draws round its outer pixels is several pixels wide.
    engine::Image picture(64, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            // The disc's centre is (9.5, 7.5). Alpha is full up to 3 pixels out and fades to
            // nothing at 6, so at 4.5 it is 0.5.
            const float d = std::hypot(static_cast<float>(x) - 9.5f, static_cast<float>(y) - 7.5f);
            if (d < 6.0f)
                picture.SetPixel(x, y, engine::Color(1.0f, 0.8f, 0.1f, std::min(1.0f, (6.0f - d) / 3.0f)));
        }
    auto* texture = engine::Texture::Create("disc", picture);
    engine::Sprite* sprite = engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, 8.0f);  // 8 x 2 units
    // Doubling makes this true for one part but not for two.
    ASSERT_LT(sprite->VisibleParts().size() * 2, 3u) << "the empty right part is trimmed";
    ASSERT_LT(sprite->VisibleParts()[0].max.x, 0.5f);

    auto* trimmed = engine::GameObject::Create("Trimmed")->AddComponent<engine::SpriteRenderer>();
    trimmed->sprite = sprite;
    // Each picture is 8 units wide, so this one spans -8.5 to -0.5 and the other 0.5 to 8.5. Both
    // fit within the view's 8.89 units either side without touching.
    trimmed->transform().SetPosition({-4.5f, 0, 0});
    // The same picture over its whole rect, as a mesh with the sprites' material.
    auto* whole = engine::GameObject::Create("Whole");
    whole->transform().SetPosition({4.5f, 0, 0});
    auto mesh = engine::Mesh::Create("WholeQuad");
    // The corners match the sprite's 8 x 2 units around its centred pivot, and the texture
    // coordinates take in the whole picture, empty part included.
    mesh->SetVertices({{-4, -1, 0}, {-4, 1, 0}, {4, 1, 0}, {4, -1, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    whole->AddComponent<engine::MeshFilter>()->mesh = mesh;
    auto* wholeRenderer = whole->AddComponent<engine::MeshRenderer>();
    // A clone, so that setting the texture does not alter the material that other sprites share.
    engine::Material* material = engine::DefaultMaterials::sprite()->Clone();
    material->SetMainTexture(texture);
    wholeRenderer->sharedMaterial = material;

    const testsupport::PrivateTempDir folder("moodslope-pixels");
    const std::string path = (folder / "trim.png").string();
    render->RequestScreenshot(path);
    runtime->Frame(1.0f / 60);
    const engine::Image shot = engine::Image::Load(path);
    ASSERT_EQ(shot.width, 320);
    // The two lie 9 units = 162 pixels apart.
    float most = 0.0f;
    int drawn = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x + 162 < shot.width; ++x) {
            const engine::Color a = shot.GetPixel(x, y), b = shot.GetPixel(x + 162, y);
            most = std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            // Counts pixels of the whole quad whose blue departs from the background's 0.6; the
            // disc's own blue is 0.1.
            drawn += std::abs(b.b - 0.6f) > 0.02f;
        }
    // Two empty halves would also match, so the comparison below means something only if enough of
    // the disc was drawn.
    EXPECT_GT(drawn, 200) << "the disc is drawn";
    // One step of an 8-bit channel is allowed for rounding; two steps fail.
    EXPECT_LE(most, 1.5f / 255.0f) << "the trimmed sprite misses or adds pixels";
}
