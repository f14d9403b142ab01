/*
 * Checks lookups that store what they find in a field of the caller, along with layer, type and
 * clock queries and an event asset with its listeners. The lookup tests first let a field fill,
 * then change the hierarchy and ask again, which separates a stored answer from a new search. The
 * event test follows a listener through enabling, deactivation and destruction. Each test makes
 * its own runtime, so no objects carry over.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/utilitycollection/GameEvent.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

#include <gtest/gtest.h>

using namespace WispModules::UtilityCollection;
namespace oem = WispModules::UtilityCollection::ObjectExtensionMethods;

namespace {
class Marker : public engine::Component {};
class RectTransform : public engine::Component {};
}  // namespace

// The type sits in this file's unnamed namespace, so library code can't name it directly. Its
// presence on an object is still expected to change GetTimeType's answer below.
MOODSLOPE_COMPONENT(RectTransform)

TEST(ObjectExtensionMethods, CachedLookupsFillTheFieldOnce) {
    engine::Runtime runtime;
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child", &root->transform());
    child->SetActive(false);
    auto* hidden = child->AddComponent<Marker>();

    engine::Ref<Marker> field;
    // A search that finds nothing leaves the field empty, so the next call with the same field
    // searches again.
    EXPECT_EQ(oem::GetComponentCached(*root, field), nullptr);
    EXPECT_EQ(oem::GetComponentInChildrenCached(*root, field), hidden) << "inactive descendants count";
    auto* own = root->AddComponent<Marker>();
    EXPECT_EQ(oem::GetComponentInChildrenCached(*root, field), hidden) << "a filled field is kept";

    engine::Ref<Marker> parentField;
    // The search begins at the object itself, so the child's own marker is found before the
    // root's, even though the child is inactive.
    EXPECT_EQ(oem::GetComponentInParentCached(*child, parentField), hidden);
    std::vector<engine::Ref<Marker>> all;
    // One marker on the root and one on the inactive child. The third, added next, stays unseen
    // because a filled list is not collected again.
    EXPECT_EQ(oem::GetComponentsInChildrenCached(*root, all).size(), 2u);
    child->AddComponent<Marker>();
    EXPECT_EQ(oem::GetComponentsInChildrenCached(*root, all).size(), 2u) << "collected once";

    engine::Ref<Marker> confirmed;
    auto* fresh = engine::GameObject::Create("Fresh");
    // The third argument allows adding: with false a missing component stays missing, with true it
    // is created.
    EXPECT_EQ(oem::ConfirmComponent(*fresh, confirmed, false, true), nullptr);
    Marker* added = oem::ConfirmComponent(*fresh, confirmed, true, true);
    EXPECT_NE(added, nullptr);
    EXPECT_EQ(fresh->GetComponent<Marker>(), added);
    engine::Ref<Marker> onRoot;
    // Adding is allowed here too, but the marker already on the root is returned.
    EXPECT_EQ(oem::ConfirmComponent(*root, onRoot, true, false), own);
}

TEST(ObjectExtensionMethods, SceneLookupPrefersRootsThenTheirChildren) {
    engine::Runtime runtime;
    auto* first = engine::GameObject::Create("First");
    auto* deep = engine::GameObject::Create("Deep", &first->transform());
    auto* inDeep = deep->AddComponent<Marker>();
    auto* second = engine::GameObject::Create("Second");
    engine::Ref<Marker> field;
    EXPECT_EQ(oem::GetComponentInSceneCached(*first, field), inDeep);
    // The field has to be emptied, or the marker found before would simply be returned again.
    field = nullptr;
    auto* onRoot = second->AddComponent<Marker>();
    // The marker under the first root still exists, yet one directly on a root wins, even on a
    // later root.
    EXPECT_EQ(oem::GetComponentInSceneCached(*first, field), onRoot);
}

TEST(ObjectExtensionMethods, LayersTypesAndTimeTypes) {
    engine::Runtime runtime;
    auto* a = engine::GameObject::Create("A");
    auto* child = engine::GameObject::Create("Child", &a->transform());
    auto* b = engine::GameObject::Create("B");
    b->SetLayer(6);
    // The first object receives the layer of the second; the flag decides whether its children
    // follow.
    oem::CopyLayer(*a, *b, false);
    EXPECT_EQ(a->layer(), 6);
    EXPECT_EQ(child->layer(), 0);
    oem::CopyLayer(*a, *b, true);
    EXPECT_EQ(child->layer(), 6);
    // A mask has one bit per layer, so layer 6 matches 1 << 6 and not 1 << 5.
    EXPECT_TRUE(oem::IsInLayerMask(*child, 1 << 6));
    EXPECT_FALSE(oem::IsInLayerMask(*child, 1 << 5));

    engine::Ref<Marker> marker(a->AddComponent<Marker>());
    EXPECT_TRUE(oem::IsOfType<engine::Component>(marker));
    EXPECT_FALSE(oem::IsOfType<engine::Transform>(marker));
    EXPECT_EQ(oem::GetTimeType(*marker.Get()), TimeType::deltaTime);
    auto* panelMarker = b->AddComponent<Marker>();
    b->AddComponent<RectTransform>();
    // The two objects differ in the RectTransform, and that alone moves this marker to interface
    // time.
    EXPECT_EQ(oem::GetTimeType(*panelMarker), TimeType::interfaceDeltaTime);
    // Asked again, as a relocator asks every frame: the same answers.
    EXPECT_EQ(oem::GetTimeType(*panelMarker), TimeType::interfaceDeltaTime);
    EXPECT_EQ(oem::GetTimeType(*marker.Get()), TimeType::deltaTime);
    engine::DestroyImmediate(a);
    EXPECT_FALSE(oem::IsOfType<engine::Component>(marker)) << "a destroyed object counts as absent";
}

TEST(GameEvent, ListenersAnswerWhileEnabled) {
    engine::Runtime runtime;
    GameEvent event;
    auto* object = engine::GameObject::Create("Listener");
    auto* listener = object->AddComponent<GameEventListener>();
    listener->gameEvent = &event;
    // The listener was enabled on creation, before it had an event. Switching it off and on makes
    // it register with the one just assigned.
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    int responses = 0;
    listener->response.Subscribe([&] { ++responses; });
    event.FireEvent();
    EXPECT_EQ(responses, 1);
    object->SetActive(false);
    event.FireEvent();
    EXPECT_EQ(responses, 1);

    int direct = 0;
    const engine::EventId id = event.RegisterCallback([&] { ++direct; });
    auto* firer = engine::GameObject::Create("Firer");
    // The object stays inactive until its event is set, because the component fires when it first
    // becomes active.
    firer->SetActive(false);
    firer->AddComponent<FireGameEvent>()->fireEvent = &event;
    firer->SetActive(true);
    EXPECT_EQ(direct, 1) << "fired at creation";
    event.UnregisterCallback(id);
    event.FireEvent();
    EXPECT_EQ(direct, 1);
    engine::DestroyImmediate(object);
    // The event still exists after its listener is gone, and firing it must not reach the
    // destroyed object.
    event.FireEvent();
}
