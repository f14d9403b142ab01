/*
 * Exercises the pairing of an asset with the one scene behaviour that stands for it. Asking the
 * asset for its instance creates the behaviour when none is registered; a behaviour activated with
 * its asset field set registers itself instead. One pair uses the base creation, the other builds
 * from a JSON template and can refuse. Each behaviour counts its setups, since setup must run once
 * for the registered one and not at all for one that is turned away.
 */
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/assetinstance/AssetInstance.h"
#include "tests/modules/TempAssetsFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace WispModules::AssetInstance;

namespace {

class Panel;

class PanelType : public AssetInstanceTemplateObject<PanelType, Panel> {
public:
    bool allowed = true;

protected:
    // Read at each request, so flipping the flag lets the same asset refuse first and create
    // later.
    bool CreationAllowed() override { return allowed; }
};

class Panel : public AssetInstanceBehaviour<Panel, PanelType> {
public:
    int setups = 0;
    void Setup() override { ++setups; }
    void Reflect(engine::Reflector& r) override { r.Field("asset", _asset); }
};

// Uses the base creation: a new object named after the asset.
class PlainType : public AssetInstanceObject<PlainType, class Plain> {};
class Plain : public AssetInstanceBehaviour<Plain, PlainType> {
public:
    int setups = 0;
    void Setup() override { ++setups; }
};

}  // namespace

MOODSLOPE_COMPONENT(Panel)
MOODSLOPE_ASSET(PanelType)

TEST(AssetInstance, MadeOnDemandNamedAfterTheAssetAndSetUpOnce) {
    PlainType asset;  // assets outlive every scene object
    engine::Runtime runtime;
    asset.SetName("Pickups");
    EXPECT_FALSE(asset.instanceExists());
    Plain* made = asset.instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Pickups");
    EXPECT_EQ(made->asset(), &asset);
    EXPECT_EQ(made->setups, 1);
    EXPECT_EQ(asset.instance(), made);
    EXPECT_TRUE(asset.instanceExists());

    // Destroying the object clears the asset's link, so the next request makes a new behaviour,
    // whose own count goes from 0 to 1.
    engine::DestroyImmediate(&made->gameObject());
    EXPECT_FALSE(asset.instanceExists());
    Plain* next = asset.instance();
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(next->setups, 1);
}

TEST(AssetInstance, ABehaviourPlacedInASceneLinksItselfAndASecondOneIsRefused) {
    PlainType asset;
    engine::Runtime runtime;
    asset.SetName("Dialogs");
    auto* first = engine::GameObject::Create("First");
    // Inactive until the asset field is set, so that activation finds the asset and can register
    // the behaviour.
    first->SetActive(false);
    Plain* placed = first->AddComponent<Plain>();
    placed->SetAssetField(&asset);
    first->SetActive(true);
    EXPECT_EQ(placed->setups, 1);
    EXPECT_EQ(asset.instance(), placed);

    testsupport::LogCapture log;
    auto* second = engine::GameObject::Create("Second");
    second->SetActive(false);
    Plain* extra = second->AddComponent<Plain>();
    extra->SetAssetField(&asset);
    second->SetActive(true);
    EXPECT_EQ(extra->setups, 0);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::warning,
                "Warning! Second is linked to asset Dialogs, which has a different instance! There should "
                "only be one active InstanceBehaviour per InstanceAsset in the game."));
    engine::DestroyImmediate(second);
    EXPECT_EQ(asset.instance(), placed) << "destroying the refused one leaves the registered one";
}

TEST(AssetInstance, TemplatesAndRefusedCreation) {
    moduletests::TempAssetsFolder assets;
    // The template leaves the asset field out, so the link checked at the end comes from the
    // creation and not from the JSON.
    assets.Write("templates/panel.json", R"({"name": "PanelRoot", "components": [{"type": "Panel"}]})");
    assets.Write("data/panels/main.json", R"({"type": "PanelType", "template": "templates/panel"})");
    engine::Runtime runtime;
    auto* type = engine::Assets::Load<PanelType>("data/panels/main");
    ASSERT_NE(type, nullptr);
    // A refusal gives null but leaves nothing behind that blocks a later request on the same
    // asset.
    type->allowed = false;
    EXPECT_EQ(type->instance(), nullptr);
    type->allowed = true;
    Panel* panel = type->instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject().name(), "PanelRoot");
    EXPECT_EQ(panel->asset(), type);
    EXPECT_EQ(panel->setups, 1);
}
