/*
 * Checks where layout puts rectangles and how often it does the work. Tests build small trees with
 * Rect, add a layout group, scaler or text, run an update, and compare the result with positions
 * worked out by hand. GetWorldCorners gives pixels from the screen's lower-left corner, with index
 * 0 the lower left, 1 the upper left and 2 the upper right; a centred canvas child sits round
 * (640, 360). Tests about the amount of work compare the canvas's rebuildCount before and after a
 * Frame.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

#include <cmath>
#include <functional>
#include <vector>

namespace engine::testing {
namespace {

TEST_F(UiTest, RectanglesPlaceByAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector2 lowerLeft, upperRight;  // pixels
    };
    // The position places the pivot relative to the anchors, and the size is the anchors' span
    // plus sizeDelta. For the upper-right case the pivot lands on (1270, 710) and the box reaches
    // back 100 and 50 to (1170, 660). For the inset case the width is 1280 - 40 = 1240, running
    // from 20 to 1260.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335}, {690, 385}},
        {"lower-left corner, pivot corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"upper-right, pivot upper right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {1170, 660},
         {1270, 710}},
        {"stretched, inset by 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20}, {1260, 700}},
        {"stretched width, bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0}, {1280, 80}},
    };
    for (const Case& c : cases) {
        // The position and size given here are placeholders; the setters below replace them.
        auto* rt = Rect(c.name, {0, 0}, {0, 0});
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.position);
        rt->SetSizeDelta(c.sizeDelta);
        Canvas::ForceUpdateCanvases();
        const auto corners = rt->GetWorldCorners();
        // Two opposite corners are enough, since nothing here is rotated.
        EXPECT_NEAR(corners[0].x, c.lowerLeft.x, 1e-3f) << c.name;
        EXPECT_NEAR(corners[0].y, c.lowerLeft.y, 1e-3f) << c.name;
        EXPECT_NEAR(corners[2].x, c.upperRight.x, 1e-3f) << c.name;
        EXPECT_NEAR(corners[2].y, c.upperRight.y, 1e-3f) << c.name;
    }
}

TEST_F(UiTest, OffsetsInsetAStretchedPanel) {
    auto* rt = Rect("panel", {0, 0}, {0, 0});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({30, 10});
    // Offsets are measured from the matching anchor corner, so an inset at the upper right is
    // negative: 1280 - 50 = 1230 and 720 - 40 = 680.
    rt->SetOffsetMax({-50, -40});
    Canvas::ForceUpdateCanvases();
    const auto c = rt->GetWorldCorners();
    EXPECT_NEAR(c[0].x, 30, 1e-3f);
    EXPECT_NEAR(c[0].y, 10, 1e-3f);
    EXPECT_NEAR(c[2].x, 1230, 1e-3f);
    EXPECT_NEAR(c[2].y, 680, 1e-3f);
}

TEST_F(UiTest, ScalerMatchesWidthHeightOrTheirLogBlend) {
    struct Case {
        Vector2 screen;
        float match;
        float factor;
    };
    // The factor blends the logarithms of the width and height ratios. For 2560 x 720 the ratios
    // are 2 and 1, with base-2 logs 1 and 0; halfway is 0.5, which gives the square root of 2,
    // where a plain average would give 1.5. A match of 0 takes the width alone and 1 the height
    // alone.
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        {{2560, 1440}, 0.0f, 2.0f},
        {{2560, 720}, 0.0f, 2.0f},
        {{2560, 720}, 1.0f, 1.0f},
        {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        {{720, 1280}, 0.0f, 720.0f / 1280.0f},
        {{720, 1280}, 1.0f, 1280.0f / 720.0f},
    };
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    auto* rt = Rect("full", {0, 0}, {0, 0});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    for (const Case& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y;
        // Whatever the factor, a stretched child covers the screen in pixels.
        EXPECT_NEAR(rt->GetWorldCorners()[2].x, c.screen.x, 1e-2f);
        // The rectangle itself is in canvas units: at 2560 wide and factor 2 it measures 1280, and
        // the factor turns that back into pixels.
        EXPECT_NEAR(rt->rect().width * canvas->scaleFactor(), c.screen.x, 1e-2f);
    }
}

TEST_F(UiTest, VerticalGroupStacksChildrenAndRebuildsOncePerFrame) {
    auto* list = Rect("list", {0, 0}, {200, 400});
    auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom. The sides leave 200 - 10 - 10 = 180 for the items, and the top
    // moves the first one down by 20.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    group->childForceExpandHeight = false;
    // The group places the items but leaves their heights alone, so the heights set by hand
    // further down decide the spacing.
    group->childControlHeight = false;
    RectTransform* items[3];
    for (int i = 0; i < 3; ++i)
        items[i] = Rect("item" + std::to_string(i), {0, 0}, {50, 30}, &list->gameObject());
    Frame();
    // The list's upper edge is at 360 + 200 = 560; the first item starts 20 below it.
    for (int i = 0; i < 3; ++i) {
        const auto c = items[i]->GetWorldCorners();
        // One step is an item's 30 plus the spacing of 5.
        EXPECT_NEAR(c[1].y, 540.0f - 35.0f * static_cast<float>(i), 1e-3f) << i;
        EXPECT_NEAR(c[0].x, 640.0f - 100.0f + 10.0f, 1e-3f) << i;  // controlled width: 180 wide
        EXPECT_NEAR(c[2].x - c[0].x, 180.0f, 1e-3f) << i;
    }
    // Several changes in a frame: one rebuild before use.
    const auto before = canvas->rebuildCount();
    items[0]->SetSizeDelta({50, 60});
    items[1]->SetSizeDelta({50, 10});
    // Hiding a child is a layout change too, and must join the two resizes in the same single
    // rebuild.
    items[2]->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(canvas->rebuildCount(), before + 1);
    // The first item is now 60 high, so the second starts 60 + 5 below the first one's upper edge.
    EXPECT_NEAR(items[1]->GetWorldCorners()[1].y, 540.0f - 65.0f, 1e-3f);
    Frame();
    EXPECT_EQ(canvas->rebuildCount(), before + 1) << "nothing changed: no rebuild";
    // A forced rebuild places at once, without a frame.
    items[0]->SetSizeDelta({50, 100});
    // Called on the child, yet it is the sibling that must move: the rebuild has to reach up to
    // the group that holds them. The first item takes 100 + 5 now.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*items[0]);
    EXPECT_NEAR(items[1]->GetWorldCorners()[1].y, 540.0f - 105.0f, 1e-3f);
}

TEST_F(UiTest, HorizontalGroupSharesSpareRoomAndAlignsTheRest) {
    auto* row = Rect("row", {0, 0}, {300, 100});
    // Control of sizes and forced expansion are not set here, so the first half of the test relies
    // on the group's defaults.
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    RectTransform* a = Rect("a", {0, 0}, {40, 40}, &row->gameObject());
    RectTransform* b = Rect("b", {0, 0}, {60, 40}, &row->gameObject());
    // Controlled and expanded: (300 - 10 - 100) spare split evenly.
    Canvas::ForceUpdateCanvases();
    // The spare room is 190, so each child gains 95: 40 becomes 135 and 60 becomes 155.
    EXPECT_NEAR(a->rect().width, 135.0f, 1e-3f);
    EXPECT_NEAR(b->rect().width, 155.0f, 1e-3f);
    // Height is controlled as well, so the child fills the row.
    EXPECT_NEAR(a->rect().height, 100.0f, 1e-3f);
    // Not sized, not expanded, centred: the pair of 110 sits in the middle of 300.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::middleCenter;
    // The first pass had the group size both children, so their own sizes are put back before it
    // stops controlling them.
    a->SetSizeDelta({40, 40});
    b->SetSizeDelta({60, 40});
    Canvas::ForceUpdateCanvases();
    // The row starts at 640 - 150 = 490. The pair takes 40 + 10 + 60 = 110, leaving (300 - 110) /
    // 2 = 95 on either side, so it ends at 95 + 110 = 205.
    EXPECT_NEAR(a->GetWorldCorners()[0].x, 490.0f + 95.0f, 1e-3f);
    EXPECT_NEAR(b->GetWorldCorners()[2].x, 490.0f + 205.0f, 1e-3f);
    EXPECT_NEAR(a->GetWorldCorners()[0].y, 360.0f - 20.0f, 1e-3f);
}

TEST_F(UiTest, NewWordsLayOutAgainOnlyWhereTheirSizeMovesAGroup) {
    ASSERT_NE(Font::Default(), nullptr) << "the DejaVu fonts are needed";
    auto* row = Rect("row", {0, 0}, {600, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = true;
    group->childForceExpandWidth = false;
    // The width of 10 is only a start: the group controls widths and sizes this slot by its words.
    auto* inRow = Rect("count", {0, 0}, {10, 40}, &row->gameObject())->gameObject().AddComponent<Text>();
    inRow->fontSize = 30;
    inRow->SetText("12");
    RectTransform* after = Rect("after", {0, 0}, {40, 40}, &row->gameObject());
    // Stands directly on the canvas, outside the row, so a change of its words has no group to
    // disturb.
    auto* alone = Rect("alone", {0, 200}, {200, 40})->gameObject().AddComponent<Text>();
    alone->fontSize = 30;
    alone->SetText("12");
    Frame();
    Canvas* canvas = row->rootCanvas();
    // Taken while the text is still "12", as the mark against which the last check measures.
    const float afterLeft = after->GetWorldCorners()[0].x;
    struct Case {
        Text* text;
        const char* words;
        bool relaidOut;
    };
    const Case cases[] = {
        {inRow, "13", false},             // digits are all as wide: the group keeps its places
        {inRow, "1300", true},            // wider: what follows moves right
        {alone, "a longer line", false},  // no group sizes it by its words
    };
    for (const Case& c : cases) {
        // Read again for each case, because the changes add up: "1300" is compared with the "13"
        // laid out before it.
        const auto before = canvas->rebuildCount();
        c.text->SetText(c.words);
        Frame();
        EXPECT_EQ(canvas->rebuildCount(), before + (c.relaidOut ? 1 : 0)) << c.words;
    }
    EXPECT_GT(after->GetWorldCorners()[0].x, afterLeft + 20.0f) << "two more digits pushed it along";
}

// A change lays out only the branch it can move; what that branch holds, and what stands
// around it, must come out exactly as a rebuild of the whole canvas would place them.
TEST_F(UiTest, AChangeLaysOutItsBranchAsAWholeRebuildWould) {
    ASSERT_NE(Font::Default(), nullptr) << "the DejaVu fonts are needed";
    // A column of rows sized by their children, a row inside it, and a badge on its own.
    auto* column = Rect("column", {-200, 0}, {400, 600});
    auto* columnGroup = column->gameObject().AddComponent<VerticalLayoutGroup>();
    columnGroup->childForceExpandHeight = false;  // each row as high as it would like
    columnGroup->spacing = 4;
    auto* row = Rect("row", {0, 0}, {400, 50}, &column->gameObject());
    auto* rowGroup = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    rowGroup->childForceExpandWidth = false;
    rowGroup->childForceExpandHeight = false;
    // Children keep their own heights, so the row's wanted height follows the tallest of them.
    // That is how a change deep in the row can reach the column and move `below`.
    rowGroup->childControlHeight = false;
    RectTransform* a = Rect("a", {0, 0}, {40, 30}, &row->gameObject());
    auto* words = Rect("words", {0, 0}, {10, 30}, &row->gameObject())->gameObject().AddComponent<Text>();
    words->fontSize = 24;
    words->SetText("12");
    RectTransform* b = Rect("b", {0, 0}, {60, 30}, &row->gameObject());
    RectTransform* below = Rect("below", {0, 0}, {400, 80}, &column->gameObject());
    RectTransform* inside = Rect("inside", {10, -10}, {20, 20}, &below->gameObject());
    RectTransform* badge = Rect("badge", {300, 200}, {90, 40});
    RectTransform* onBadge = Rect("onBadge", {0, 10}, {30, 10}, &badge->gameObject());
    // Holds the rectangles a change should leave alone as well as those it should move, so a stray
    // move is caught too. The position in this list also names the culprit in failure messages.
    const RectTransform* all[] = {column, row, a, words->rectTransform(), b, below, inside, badge, onBadge};
    // Settles the first layout, so that the count in the first case covers its own change only.
    Frame();

    // Gathers four corners per rectangle in the order of `all`, so point i belongs to all[i / 4]:
    // point 13 is a corner of all[3], the words.
    const auto corners = [&] {
        std::vector<Vector3> out;
        for (const RectTransform* r : all)
            for (const Vector3& c : r->GetWorldCorners()) out.push_back(c);
        return out;
    };
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    // The changes run in order on the same tree, each starting from what the last one left; "it
    // comes back" needs the step before it. Reordering them changes what is tested.
    const Case cases[] = {
        {"a child of a row grows: the rest of the row, the row and the column below move",
         [&] {
             // Growing from 40 x 30 to 90 x 60 affects both directions: `b` and the words shift
             // along the row, and the taller row pushes `below` down.
             a->SetSizeDelta({90, 60});
         }},
        {"longer words widen their slot", [&] { words->SetText("1 300 000"); }},
        {"a child goes: the row closes up", [&] { a->gameObject().SetActive(false); }},
        {"it comes back", [&] { a->gameObject().SetActive(true); }},
        {"the badge moves, what it holds with it",
         [&] {
             badge->SetAnchoredPosition({250, 150});
         }},
        {"a child of a group moved by hand: the group keeps its place",
         [&] {
             // The group owns this position, so the value must be overwritten by the layout; the
             // change still costs one rebuild.
             b->SetAnchoredPosition({500, 500});
         }},
        {"a child outside any group moves",
         [&] {
             inside->SetAnchoredPosition({-30, 5});
         }},
        {"the row's group leaves its children where they are", [&] { rowGroup->SetEnabled(false); }},
        {"the badge is stretched",
         [&] {
             // The anchors now span a fifth of the canvas each way, 256 x 144, so the badge
             // changes size and `onBadge` has to follow.
             badge->SetAnchorMin({0.8f, 0.8f});
             badge->SetAnchorMax({1.0f, 1.0f});
         }},
    };
    for (const Case& c : cases) {
        // Read inside the loop, after the full rebuild at the end of the previous case, so that
        // rebuild cannot be counted here.
        const auto before = canvas->rebuildCount();
        c.make();
        Frame();
        EXPECT_EQ(canvas->rebuildCount(), before + 1) << c.change;
        // Must be taken before the full rebuild below, which would put right whatever the partial
        // one had missed and hide the difference.
        const std::vector<Vector3> partial = corners();
        canvas->RebuildLayout();
        const std::vector<Vector3> whole = corners();
        // Stops on a mismatch, since the loop indexes both lists with one counter.
        ASSERT_EQ(partial.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_NEAR(partial[i].x, whole[i].x, 1e-3f)
                << c.change << ": " << all[i / 4]->gameObject().name();
            EXPECT_NEAR(partial[i].y, whole[i].y, 1e-3f)
                << c.change << ": " << all[i / 4]->gameObject().name();
        }
    }
}

TEST_F(UiTest, GridFillsRowsWithFixedColumns) {
    auto* grid = Rect("grid", {0, 0}, {400, 400});
    auto* group = grid->gameObject().AddComponent<GridLayoutGroup>();
    group->cellSize = {50, 40};
    group->spacing = {10, 5};
    group->constraint = GridConstraint::fixedColumnCount;
    // Cells step 50 + 10 across and 40 + 5 down, and a new row starts after three. The fifth cell
    // is in the second column of the second row: 440 + 60 = 500 and 560 - 45 = 515.
    group->constraintCount = 3;
    RectTransform* cells[5];
    // The 1 x 1 size shows that the grid imposes its own cell size, checked below as a width of
    // 50.
    for (int i = 0; i < 5; ++i) cells[i] = Rect("c" + std::to_string(i), {0, 0}, {1, 1}, &grid->gameObject());
    Canvas::ForceUpdateCanvases();
    // Upper-left corner of the grid: (440, 560).
    const Vector2 expected[5] = {{440, 560}, {500, 560}, {560, 560}, {440, 515}, {500, 515}};
    for (int i = 0; i < 5; ++i) {
        const auto c = cells[i]->GetWorldCorners();
        EXPECT_NEAR(c[1].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(c[1].y, expected[i].y, 1e-3f) << i;
        EXPECT_NEAR(c[2].x - c[1].x, 50.0f, 1e-3f);
    }
    // Three columns take 3 x 50 + 2 x 10 = 170. Five cells need two rows, 2 x 40 + 5 = 85, with
    // the last place left empty.
    EXPECT_NEAR(group->PreferredSize(*grid).x, 170.0f, 1e-3f);
    EXPECT_NEAR(group->PreferredSize(*grid).y, 85.0f, 1e-3f);
}

TEST_F(UiTest, TextWrapsAtWordsAndBestFitStaysInside) {
    auto* rt = Rect("label", {0, 0}, {200, 100});
    auto* text = rt->gameObject().AddComponent<Text>();
    ASSERT_NE(Font::Default(), nullptr) << "the DejaVu fonts are needed";
    text->text = "the weather follows your face";
    text->fontSize = 30;
    UiMesh mesh;
    Canvas::ForceUpdateCanvases();
    // Wrapping happens while the mesh is filled, so lines() is read only after this call.
    text->PopulateMesh(mesh);
    ASSERT_GT(text->lines().size(), 1u);
    // The space at which a line breaks must not be carried over to start the next one.
    for (const auto& line : text->lines()) EXPECT_NE(line.front(), ' ') << line;
    // Vertices are relative to the middle of the 200 wide box, so the limits are 100 either way,
    // with half a unit of slack.
    for (const Vertex& v : mesh.vertices) {
        EXPECT_GE(v.position.x, -100.5f);
        EXPECT_LE(v.position.x, 100.5f);
    }
    // Best fit: a long text in a small box comes out smaller than the maximum, and inside.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 80;
    text->text = "release before the crests and fly";
    mesh.Clear();
    // The fitted size is worked out here too, so each change of text needs a fresh fill before
    // usedFontSize() is read.
    text->PopulateMesh(mesh);
    EXPECT_LT(text->usedFontSize(), 80.0f);
    EXPECT_GE(text->usedFontSize(), 8.0f);
    // The box is 100 high, hence 50 above and below its middle.
    for (const Vertex& v : mesh.vertices) {
        EXPECT_GE(v.position.y, -50.5f);
        EXPECT_LE(v.position.y, 50.5f);
    }
    // A short word fits at the maximum.
    text->text = "go";
    mesh.Clear();
    text->PopulateMesh(mesh);
    // Compared exactly: when the word fits, the maximum itself must be used, not a size close to
    // it.
    EXPECT_EQ(text->usedFontSize(), 80.0f);
}

}  // namespace
}  // namespace engine::testing
