/*
 * Exercises singletons made on first use, configs read from a resource or built from defaults, a
 * callback that waits for a number of hits, and routines stepped once a frame. Service counts its
 * setups and passes the call to its base, which reaches the Part components below it; those write
 * their object names into a shared list. A Runtime has to exist before any instance is asked for.
 * A config instance is kept between uses, so the config test forgets it before its assets folder
 * goes away.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/singletons/RoutineRunner.h"
#include "modules/singletons/Singleton.h"
#include "modules/singletons/WaitingCallback.h"
#include "tests/modules/TempAssetsFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace WispModules::Singletons;

namespace {

// Shared by all Part objects and kept between tests, so a test clears it before relying on its
// contents.
std::vector<std::string> setupOrder;

class Part : public engine::Component, public ISingletonComponent {
public:
    void Setup() override { setupOrder.push_back(gameObject().name()); }
};

class Service : public Singleton<Service> {
public:
    int setups = 0;
    void Setup() override {
        ++setups;
        // The base call is what hands Setup on to the Part components; without it the list of
        // names would stay empty.
        Singleton::Setup();
    }
};

class ServiceConfig : public Config<ServiceConfig> {
public:
    float volume = 1.0f;
    // Ties the JSON key to the field. With no file to read, the field keeps its initial 1.0.
    void Reflect(engine::Reflector& r) override { r.Field("volume", volume); }
};

class ConfiguredService : public Singleton<ConfiguredService, ServiceConfig> {};

}  // namespace

MOODSLOPE_COMPONENT(Service)
MOODSLOPE_ASSET(ServiceConfig)

TEST(Singleton, MadeOnFirstUseUnderASurvivingContainer) {
    engine::Runtime runtime;
    EXPECT_FALSE(Service::exists());
    Service* service = Service::instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->setups, 1);
    EXPECT_EQ(Service::instance(), service);
    EXPECT_EQ(service->gameObject().name(), "Service");
    engine::GameObject* container = service->gameObject().parentObject();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name(), "Singletons");
    EXPECT_EQ(container->scene(), &runtime.scenes().persistentScene());

    // Destroys the service's object but not its parent, so the next instance() makes a new service
    // under the same container.
    engine::DestroyImmediate(&service->gameObject());
    EXPECT_FALSE(Service::exists());
    Service* again = Service::instance();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject().parentObject(), container) << "the container is reused";
}

TEST(Singleton, OneFoundInAScenePlacedByHandIsUsedAsIs) {
    engine::Runtime runtime;
    auto* placed = engine::GameObject::Create("Placed")->AddComponent<Service>();
    EXPECT_EQ(Service::instance(), placed);
    // Setup runs for an instance that instance() creates itself, not for one it finds already
    // placed.
    EXPECT_EQ(placed->setups, 0);
}

TEST(Singleton, SetupReachesItsSingletonComponentsInHierarchyOrder) {
    engine::Runtime runtime;
    setupOrder.clear();
    auto* holder = engine::GameObject::Create("Holder");
    auto* service = holder->AddComponent<Service>();
    holder->AddComponent<Part>();
    auto* child = engine::GameObject::Create("Child", &holder->transform());
    child->AddComponent<Part>();
    auto* off = engine::GameObject::Create("Off", &holder->transform());
    off->AddComponent<Part>();
    // An inactive object is passed over, which is why "Off" is missing from the expected names.
    off->SetActive(false);
    service->Setup();
    EXPECT_EQ(setupOrder, (std::vector<std::string>{"Holder", "Child"}));
}

TEST(Config, ReadFromThePackagedResourcesOrMadeInMemory) {
    engine::Runtime runtime;
    {
        moduletests::TempAssetsFolder assets;
        assets.Write("resources/Config/ServiceConfig.json", R"({"type": "ServiceConfig", "volume": 0.25})");
        EXPECT_EQ(ServiceConfig::resourcePath(), "Config/ServiceConfig");
        // 0.25 differs from the field's default of 1, so it can only have come from the file.
        EXPECT_EQ(ConfiguredService::config()->volume, 0.25f);
        EXPECT_EQ(ConfiguredService::config(), ServiceConfig::instance());
        // Drops the kept instance. Otherwise the next block would get 0.25 again instead of
        // looking for a file and falling back.
        ServiceConfig::ForgetInstance();
    }
    {
        moduletests::TempAssetsFolder none;
        ServiceConfig* fallback = ServiceConfig::instance();
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(fallback->volume, 1.0f);
        EXPECT_EQ(ConfiguredService::instance()->config(), fallback);
        ServiceConfig::ForgetInstance();
    }
}

TEST(WaitingCallback, CallsBackOnceWhenTheHitsMeetTheWait) {
    // Hits count even before the wait is known, so two hits followed by SetWait(2) fire at once,
    // and SetWait(0) fires with no hit. After firing, further hits and Complete calls do nothing:
    // the fourth hit on a wait of 3 is ignored, as is the second Complete in the forced case.
    struct Case {
        const char* name;
        std::vector<char> script;  // h: hit, 0-9: SetWait(n), c: Complete
        int callsAfter;
    } cases[] = {
        {"hits before the wait", {'h', 'h', '2'}, 1},
        {"wait before the hits", {'3', 'h', 'h', 'h', 'h'}, 1},
        {"not yet", {'3', 'h', 'h'}, 0},
        {"zero wait", {'0'}, 1},
        {"no wait set", {'h', 'h'}, 0},
        {"forced", {'5', 'c', 'h', 'c'}, 1},
    };
    for (const Case& c : cases) {
        int calls = 0;
        WaitingCallback waiting([&] { ++calls; });
        for (char step : c.script) {
            if (step == 'h') {
                waiting.CallbackHit();
            } else if (step == 'c') {
                waiting.Complete();
            } else {
                // Turns the digit character into its number: '3' - '0' is 3.
                waiting.SetWait(step - '0');
            }
        }
        EXPECT_EQ(calls, c.callsAfter) << c.name;
    }
    int reused = 0;
    WaitingCallback waiting([] {});
    waiting.SetWait(0);
    // The first callback has already fired. Reset installs a new one and starts over, so a single
    // hit and a wait of 1 fire it once.
    waiting.Reset([&] { ++reused; });
    waiting.CallbackHit();
    waiting.SetWait(1);
    EXPECT_EQ(reused, 1);
}

TEST(RoutineRunner, StepsRoutinesEveryFrameUntilTheyEndOrQuit) {
    engine::Runtime runtime;
    int counted = 0;
    int forever = 0;
    // Returning true asks for another step and false ends the routine. This one returns true at 1
    // and 2 and false at 3, so the last two of the five frames leave it alone.
    RoutineRunner::RunRoutine([&] { return ++counted < 3; });
    const auto handle = RoutineRunner::RunRoutine([&] {
        ++forever;
        return true;
    });
    for (int i = 0; i < 5; ++i) runtime.Frame(1.0f / 60);
    EXPECT_EQ(counted, 3);
    // Quit before the sixth frame, so the endless routine stays at five steps.
    RoutineRunner::QuitRoutine(handle);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(forever, 5);
    EXPECT_EQ(RoutineRunner::instance()->runningCount(), 0u);
    EXPECT_EQ(RoutineRunner::instance()->gameObject().scene(), &runtime.scenes().persistentScene());
}
