/*
 * Checks the geometry and draw lists that images, text and groups are turned into, with no pixels
 * read back. The image tests fill a local UiMesh through PopulateMesh and judge it by area, vertex
 * count and corner positions. The others let UiSystem build the fixture's canvas into a DrawList,
 * then look at its batches and vertex colours. Sizes are brought up to date with
 * ForceUpdateCanvases before a mesh is filled directly.
 */
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

#include <cmath>

namespace engine::testing {
namespace {

// Adds up half the absolute cross product of two edges per index triple, so winding does not
// matter: (0,0), (200,0), (0,100) gives 10000. Overlapping triangles count twice, z is ignored and
// an empty mesh gives 0.
float Area(const UiMesh& m) {
    float a = 0.0f;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                      r = m.vertices[m.indices[i + 2]].position;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

TEST_F(UiTest, FilledImagesCoverTheirShare) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vector2 size;
    };
    // Radial fills sweep an angle; over a square, multiples of 45 degrees cover exactly that
    // share of the area whatever the origin.
    const Case cases[] = {
        {FillMethod::horizontal, 0, 0.5f, {200, 100}},  {FillMethod::horizontal, 1, 0.25f, {200, 100}},
        {FillMethod::vertical, 0, 0.75f, {200, 100}},   {FillMethod::vertical, 1, 0.0f, {200, 100}},
        {FillMethod::radial360, 0, 0.125f, {100, 100}}, {FillMethod::radial360, 1, 0.25f, {100, 100}},
        {FillMethod::radial360, 2, 0.625f, {100, 100}}, {FillMethod::radial360, 3, 1.0f, {100, 100}}};
    UiImage* image = Box("bar", {0, 0}, {200, 100});
    image->type = ImageType::filled;
    for (const Case& c : cases) {
        // One image serves the whole table, so its size changes from case to case and has to be
        // settled before the mesh is filled.
        image->rectTransform()->SetSizeDelta(c.size);
        Canvas::ForceUpdateCanvases();
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        // Direction decides which part is filled, not how much: 0.625 of a 100 x 100 square is
        // 6250 either way round.
        for (bool clockwise : {true, false}) {
            image->fillClockwise = clockwise;
            UiMesh mesh;
            image->PopulateMesh(mesh);
            EXPECT_NEAR(Area(mesh), c.size.x * c.size.y * c.amount, 1.0f)
                << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
        }
    }
}

TEST_F(UiTest, SlicedKeepsBordersAndTiledRepeats) {
    Texture* texture = Texture::Create("ui-test-panel", Image(32, 32, 0xffffffffu));
    Sprite* sprite = Sprite::Create(texture);
    // Cutting 8 off each side of the sprite leaves three columns and three rows, hence the nine
    // quads of four vertices expected below.
    sprite->border = Vector4(8.0f);
    UiImage* image = Box("panel", {0, 0}, {300, 100});
    image->sprite = sprite;
    image->type = ImageType::sliced;
    Canvas::ForceUpdateCanvases();
    UiMesh mesh;
    image->PopulateMesh(mesh);
    // Stops the test here on a wrong count, since the next checks index into the vertices.
    ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
    // The lower-left corner piece is the border's size whatever the panel's size.
    EXPECT_NEAR(mesh.vertices[2].position.x - mesh.vertices[0].position.x, 8.0f, 1e-4f);
    // The corner shows 8 of the texture's 32 pixels, so its u ends at 0.25.
    EXPECT_NEAR(mesh.vertices[2].uv.x, 8.0f / 32.0f, 1e-5f);
    EXPECT_NEAR(Area(mesh), 30000.0f, 1.0f);

    image->type = ImageType::tiled;
    // Emptied so that the counts and area below are those of the tiled mesh alone.
    mesh.Clear();
    image->PopulateMesh(mesh);
    // The area must still be 30000, so the last tiles are cut: the tenth column is 300 - 288 = 12
    // wide and the fourth row 100 - 96 = 4 high.
    EXPECT_EQ(mesh.vertices.size(), 10u * 4u * 4u);  // ceil(300/32) x ceil(100/32)
    EXPECT_NEAR(Area(mesh), 30000.0f, 1.0f);
}

TEST_F(UiTest, FortyElementsDrawInAFewCallsAndKeepOverlapOrder) {
    // A screen like a menu: 20 buttons (plate + label) in two columns, one texture for plates.
    Texture* plate = Texture::Create("ui-test-plate", Image(8, 8, 0xffffffffu));
    Sprite* sprite = Sprite::Create(plate);
    for (int i = 0; i < 20; ++i) {
        // Buttons in one column are 60 apart and 26 high, and the columns span -350 to -50 and 50
        // to 350. No two plates overlap, so plates can share one draw and labels another without
        // upsetting the order.
        const Vector2 at(i % 2 == 0 ? -200.0f : 200.0f, 300.0f - 30.0f * static_cast<float>(i));
        UiImage* button = Box("button" + std::to_string(i), at, {300, 26});
        button->sprite = sprite;
        Rect("label", {0, 0}, {280, 24}, &button->gameObject())->gameObject().AddComponent<Text>()->text =
            "Button";
    }
    DrawList list;
    auto& ui = Runtime::Current().System<UiSystem>();
    ui.BuildCanvas(*canvas, list);
    EXPECT_LE(list.drawCalls(), 2u);
    // Every label is drawn after the plate it stands on.
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].texture, plate);
    // A group at alpha 0 hides its branch from the draw list.
    canvas->gameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
    // The same list is passed again, so zero draws also shows that the earlier batches do not
    // linger.
    ui.BuildCanvas(*canvas, list);
    EXPECT_EQ(list.drawCalls(), 0u);
}

TEST_F(UiTest, GroupAlphaMultipliesIntoVertexColours) {
    UiImage* image = Box("fade", {0, 0}, {10, 10});
    image->color = Color(1, 1, 1, 0.5f);
    image->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    canvas->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    DrawList list;
    Runtime::Current().System<UiSystem>().BuildCanvas(*canvas, list);
    ASSERT_FALSE(list.vertices.empty());
    // The image's own alpha, its group's and the canvas group's multiply: 0.5 x 0.5 x 0.5 = 0.125.
    EXPECT_NEAR(list.vertices[0].color.a, 0.125f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
