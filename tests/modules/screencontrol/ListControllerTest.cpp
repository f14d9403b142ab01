// List views on a real canvas: one element per item in the slots of a layout group, elements
// kept and moved when their item stays, only the viewport's items made inside a scroll view,
// the empty note, and choosing through a selection.

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "modules/entities/Entity.h"
#include "modules/screencontrol/EntityEmptyList.h"
#include "modules/screencontrol/ListController.h"
#include "modules/screencontrol/ListElement.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/screencontrol/SelectionController.h"
#include "tests/modules/screencontrol/ScreenRig.h"
#include "tests/support/LogCapture.h"

#include <memory>
#include <string>
#include <vector>

namespace screentests {
namespace {

using Items = std::vector<std::shared_ptr<std::string>>;

// Make builds the list, Show hands it items and Shown reads the slots back as text. Frames usually
// run between the last two. `group` and `scroll` stay null unless Make was asked for them.
struct ListTest : ScreenRig {
    ScreenBase* screen = nullptr;
    ListController* list = nullptr;
    engine::VerticalLayoutGroup* group = nullptr;
    engine::ScrollRect* scroll = nullptr;

    void SetUp() override {
        ScreenRig::SetUp();
        screen = MakeScreen("menu", 0);
        ScreenSwitchControl::OpenScreen(screen, true);
    }
    engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        return rt;
    }
    /// A list of 300x50 rows, in a 200 high scroll view when `scrolled`, without a layout
    /// group when `grouped` is false.
    void Make(bool scrolled, bool grouped = true, bool selectable = false) {
        // Held until Make returns, so the list receives its template while the batch is still
        // open.
        engine::Runtime::Batch batch(runtime);
        engine::RectTransform* root = Rect("list", &screen->transform(), {300, 200});
        engine::Transform* parent = &root->transform();
        engine::RectTransform* viewport = nullptr;
        if (scrolled) {
            viewport = Rect("viewport", parent, {0, 0});
            // Anchors from corner to corner with a size of zero stretch the viewport over the
            // whole root, which makes it 300 by 200.
            viewport->SetAnchorMin({0, 0});
            viewport->SetAnchorMax({1, 1});
            viewport->gameObject().AddComponent<engine::RectMask2D>();
            parent = &viewport->transform();
        }
        engine::RectTransform* content = Rect("content", parent, {300, 200});
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        // Hung from the top edge with its pivot there, the content grows downwards, and a positive
        // y position moves it up, which shows later rows.
        content->SetPivot({0.5f, 1});
        // With the horizontal anchors stretched, the width here is an addition to the parent's, so
        // 0 means the full 300. It replaces the size given at creation.
        content->SetSizeDelta({0, 200});
        if (grouped) {
            group = content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
            group->spacing = 10.0f;
            // Rows keep their 50 instead of being stretched to fill the content. Together with the
            // spacing of 10, a row starts every 60, the step the scroll test counts in.
            group->childForceExpandHeight = false;
        }
        if (scrolled) {
            scroll = root->gameObject().AddComponent<engine::ScrollRect>();
            scroll->content = engine::Ref<engine::RectTransform>(content);
            scroll->viewport = engine::Ref<engine::RectTransform>(viewport);
            // Keeps the content from drifting on after a test has placed it.
            scroll->inertia = false;
        }
        // The template is a child of the root, not of the content, so the layout group does not
        // count it as a row.
        engine::RectTransform* row = Rect("row", &root->transform(), {300, 50});
        row->gameObject().AddComponent<engine::UiImage>();
        row->gameObject().AddComponent<ScreenInteractable>();
        row->gameObject().AddComponent<WispModules::Entities::Entity>();
        auto* element = row->gameObject().AddComponent<ListElement>();
        row->gameObject().SetActive(false);
        if (selectable) {
            auto* s = root->gameObject().AddComponent<SelectionController>();
            s->selectionMaximum.SetInt(1);
            // With a maximum of one, choosing a second element takes the place of the first
            // instead of being refused.
            s->swapSelectionWhenAtMaximum = true;
        }
        list = root->gameObject().AddComponent<ListController>();
        list->template_ = engine::Ref<ListElement>(element);
    }
    // Makes a new string object for every name, so two calls with the same text give different
    // items. To show an item again, a test has to pass the same pointer.
    static Items Strings(std::initializer_list<const char*> names) {
        Items out;
        for (const char* n : names) out.push_back(std::make_shared<std::string>(n));
        return out;
    }
    void Show(const Items& items) {
        std::vector<ListItem> converted;
        for (const auto& i : items) converted.push_back(ListItem::Of(i));
        list->SetItems(std::move(converted));
    }
    /// The items shown by the elements, in slot order ("-" for an empty slot).
    std::string Shown() {
        std::string out;
        // A space follows every entry, the last one included, hence the trailing space in the
        // expected texts. An empty slot gives "-" instead of following a null element.
        for (ListSlot* s : list->slots())
            out += (s->element ? *s->element->item.As<std::string>() : "-") + " ";
        return out;
    }
};

// The element of "b" is remembered by its address, so the test can tell an element that was moved
// from a new one with the same text.
TEST_F(ListTest, ElementsFollowTheItemsAndKeepThoseThatStay) {
    Make(false);
    Frame();
    const Items first = Strings({"a", "b", "c"});
    Show(first);
    Frames(2);
    EXPECT_EQ(Shown(), "a b c ");
    ListElement* b = list->slots()[1]->element;
    // Asserted, not merely expected, because the next line follows the pointer.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->itemIndex, 1);

    // b moves to the front, a goes, d is new.
    Show({first[1], std::make_shared<std::string>("d")});
    Frames(2);
    EXPECT_EQ(Shown(), "b d ");
    EXPECT_EQ(list->slots()[0]->element, b) << "kept and moved, not made again";
    EXPECT_EQ(b->itemIndex, 0);
    // The slot changes at once but the element travels to it, so its position is compared after
    // time enough to arrive.
    Frames(120);
    EXPECT_FALSE(b->isMoving()) << "arrived at its new slot";
    EXPECT_EQ(b->rectTransform()->anchoredPosition(), list->slots()[0]->transform->anchoredPosition());
}

// The note lies outside the list, and the test goes from no items to one, so both directions of
// the switch are seen.
TEST_F(ListTest, AnEmptyListShowsItsNote) {
    Make(false);
    auto* noteEntity = Rect("note", &screen->transform(), {100, 20})
                           ->gameObject()
                           .AddComponent<WispModules::Entities::Entity>();
    auto* empty = list->gameObject().AddComponent<EntityEmptyList>();
    empty->targetEntity = engine::Ref<WispModules::Entities::Entity>(noteEntity);
    Show({});
    Frames(2);
    EXPECT_TRUE(noteEntity->toVisible());
    Show(Strings({"x"}));
    Frames(2);
    EXPECT_FALSE(noteEntity->toVisible());
}

TEST_F(ListTest, WithoutALayoutGroupItWarnsAndStillShowsEveryItem) {
    // Listens before the list is built, so a warning given while building is counted as well as
    // one from the first frame.
    testsupport::LogCapture log;
    Make(false, false);
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::warning,
                        "list ListController has no LayoutGroup. It requires a LayoutGroup to function."),
              1);
    Show(Strings({"a", "b"}));
    // Read right after Show with no frames in between, unlike in the tests with a layout group.
    EXPECT_EQ(Shown(), "a b ");
    EXPECT_FALSE(list->isOptimized());
}

TEST_F(ListTest, InAScrollViewOnlyTheViewportsItemsHoldSlots) {
    Make(true);
    Frame();
    Items many;
    for (int i = 0; i < 20; ++i) many.push_back(std::make_shared<std::string>(std::to_string(i)));
    Show(many);
    Frames(2);
    // Asserted because the indices below describe a window of items, which means something just
    // for an optimized list.
    ASSERT_TRUE(list->isOptimized());
    // 200 of viewport over rows of 50 and gaps of 10: rows 0..3 reach into it.
    EXPECT_EQ(list->minIndex(), 0);
    // Row 3 starts at 180, inside the viewport's 200, while row 4 would start at 240.
    EXPECT_EQ(list->maxIndex(), 3);
    EXPECT_EQ(Shown(), "0 1 2 3 ");
    // 1000 for the rows and 190 for the gaps make 1190. The scroll range therefore covers twenty
    // rows although four slots exist.
    EXPECT_FLOAT_EQ(scroll->content->sizeDelta().y, 20 * 50 + 19 * 10) << "the content stands for all rows";

    // Scrolled down by ten rows.
    scroll->content->SetAnchoredPosition({0, 600});
    Frames(2);
    EXPECT_EQ(list->minIndex(), 10);
    EXPECT_EQ(list->maxIndex(), 13);
    EXPECT_EQ(Shown(), "10 11 12 13 ");
    // The row shown first sits where the tenth row of the whole list would.
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectTransform* slot = list->slots()[0]->transform;
    // The anchored position belongs to the pivot, so the part of the height above the pivot is
    // added to get the top edge. With a pivot of 0.5, a row 50 high at -625 has its top at -600.
    const float top = slot->anchoredPosition().y + (1.0f - slot->pivot().y) * slot->rect().height;
    EXPECT_NEAR(top, -600.0f, 0.5f);
}

TEST_F(ListTest, ASelectionChoosesAmongTheElements) {
    Make(false, true, true);
    Frame();
    Show(Strings({"a", "b", "c"}));
    Frames(2);
    // Collects the elements the list reports, so the check covers both which element came and that
    // it came once.
    std::vector<ListElement*> released;
    list->onListElementInteracted.Subscribe([&](ListElement* e) { released.push_back(e); });
    engine::BaseEventData submit;
    list->slots()[2]->element->interactable()->OnSubmit(submit);
    Frame();
    EXPECT_EQ(list->selectedElement(), list->slots()[2]->element);
    EXPECT_EQ(released, std::vector<ListElement*>{list->slots()[2]->element});
    list->slots()[0]->element->interactable()->OnSubmit(submit);
    Frame();
    EXPECT_EQ(list->selectedElement(), list->slots()[0]->element);
    // The first choice was not touched again; it lost its selection because the second one took
    // the single place.
    EXPECT_FALSE(list->slots()[2]->element->isSelected()) << "one at a time";
}

}  // namespace
}  // namespace screentests
