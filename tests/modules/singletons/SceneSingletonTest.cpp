/*
 * Checks that a SceneSingleton component is registered once per scene and can be found either
 * through its static lookups or from another component in the same scene. Controller counts its
 * setups, while Looker does its lookup during Awake, which lets a test place the lookup ahead of
 * the singleton's own creation code. Each test makes its Runtime before any object, because the
 * objects live in that runtime's scenes.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/singletons/SceneSingleton.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace WispModules::Singletons;

namespace {

class Controller : public SceneSingleton<Controller> {
public:
    int setups = 0;

protected:
    void Setup() override { ++setups; }
};

// Looks its scene's controller up from its own creation code.
class Looker : public engine::Component {
public:
    Controller* found = nullptr;
    void Awake() override { found = SceneSingletonExtensionMethods::GetSingleton<Controller>(*this); }
};

}  // namespace

MOODSLOPE_COMPONENT(Controller)

TEST(SceneSingleton, ALookupBeforeTheSingletonsOwnCreationSetsItUpOnce) {
    engine::Runtime runtime;
    Looker* looker = nullptr;
    Controller* controller = nullptr;
    {
        // The batch holds back the creation code until the closing brace. Looker was added first,
        // so its Awake asks for the controller before the controller's own Awake has run.
        engine::Runtime::Batch batch(runtime);
        looker = engine::GameObject::Create("Looker")->AddComponent<Looker>();
        auto* holder = engine::GameObject::Create("Holder");
        // Sits on a child object, so the lookup has to search below the scene's root objects.
        controller = engine::GameObject::Create("Deep", &holder->transform())->AddComponent<Controller>();
    }
    EXPECT_EQ(looker->found, controller);
    EXPECT_EQ(controller->setups, 1);
    EXPECT_EQ(Controller::instance(), controller);
    EXPECT_TRUE(Controller::exists());
}

TEST(SceneSingleton, EachSceneHasItsOwn) {
    engine::Runtime runtime;
    auto& scenes = runtime.scenes();
    engine::Scene* first = scenes.CreateScene("First");
    engine::Scene* second = scenes.CreateScene("Second");
    auto* a = engine::GameObject::CreateInScene("A", *first)->AddComponent<Controller>();
    auto* b = engine::GameObject::CreateInScene("B", *second)->AddComponent<Controller>();
    auto* user = engine::GameObject::CreateInScene("User", *second)->AddComponent<Looker>();
    // The active scene and the user's scene now differ: GetInstance follows the component passed
    // in and finds b, while instance() follows the active scene and finds a.
    scenes.SetActiveScene(first);
    EXPECT_EQ(Controller::GetInstance(*user), b);
    EXPECT_EQ(Controller::instance(), a);
    EXPECT_TRUE(Controller::Exists(second));
}

TEST(SceneSingleton, DuplicatesAreDeletedAndTheFirstStaysRegistered) {
    engine::Runtime runtime;
    testsupport::LogCapture log;
    auto* first = engine::GameObject::Create("First")->AddComponent<Controller>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<Controller>();
    EXPECT_TRUE(log.Has(engine::LogLevel::warning,
                        "WARNING: Duplicate Scene Singleton found of type Controller on object Second! The "
                        "duplicate component "
                        "is deleted."));
    // The Ref turns empty once its component is destroyed, so it can be tested after the frame,
    // when the raw pointer may no longer be used.
    engine::Ref<Controller> duplicate(second);
    runtime.Frame(1.0f / 60);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(Controller::instance(), first);
}

TEST(SceneSingleton, MissingOnesAreWarnedAboutAndComeBackEmpty) {
    engine::Runtime runtime;
    engine::GameObject::Create("Empty");
    testsupport::LogCapture log;
    EXPECT_EQ(Controller::instance(), nullptr);
    EXPECT_FALSE(Controller::exists());
    EXPECT_TRUE(
        log.Has(engine::LogLevel::warning,
                "WARNING: Scene Singleton of type Controller could not be found! Add it to the scene, or "
                "remove the script looking for it."));

    // The failed lookup above is not remembered: a controller added later is found.
    auto* controller = engine::GameObject::Create("Late")->AddComponent<Controller>();
    EXPECT_EQ(Controller::instance(), controller);
    // Destroys without waiting for a frame, so the registration has to be gone as soon as this
    // returns.
    engine::DestroyImmediate(&controller->gameObject());
    EXPECT_FALSE(Controller::exists()) << "a destroyed singleton unregisters";
}
