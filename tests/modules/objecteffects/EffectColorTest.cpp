// Colour layers blended over a sprite renderer's, an interface graphic's or a mesh material's
// own colour, through the real components.

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "modules/objecteffects/EffectColor.h"
#include "tests/modules/objecteffects/EffectRig.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace effecttests;
using WispModules::DynamicVariables::ColorSettingMoving;
using WispModules::DynamicVariables::LerpMoveMode;

namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Fills move at a constant rate: 2 units a second over frames of 0.25 s is 0.5 a frame, so a layer
// needs two frames to go from 0 to 1. The frame counts in the tests below rest on this speed.
ColorSettingMoving Layer(const engine::Color& color) {
    ColorSettingMoving layer;
    layer.color->SetConstant(color);
    layer.speed.mode = LerpMoveMode::move;
    layer.speed.moveSpeed.SetConstant(2.0f);  // half a fill a frame
    return layer;
}

// Layers red (0) and blue (1); "ET-Press" drives layer `index` toward `value`.
EffectColor& AddColor(engine::GameObject& object, int index, float value = 1.0f) {
    // The callers keep the object inactive until this returns, so the effect sets up with its
    // settings already filled in. Nothing checks `index` here; an index without a layer only shows
    // when the event fires.
    auto* effect = object.AddComponent<EffectColor>();
    EffectColorSettings& s = effect->settings.SetConstant();
    s.colorSettings = {Layer(kRed), Layer(kBlue)};
    EffectColorReaction& reaction = s.reactions.emplace_back();
    reaction.eventType = EffectEventType::GetEventTypeByName("ET-Press");
    reaction.colorIndex = index;
    reaction.value = value;
    return *effect;
}

// Compares channel by channel with a small tolerance, because blended colours come out of float
// arithmetic. `what` names the table case in a failure.
void ExpectColor(const engine::Color& actual, const engine::Color& expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " channel " << i;
}

// One kind of component whose colour the effect can blend. `make` returns a getter that holds a
// pointer to the new component, so it may only be called while that child exists, which here means
// within one pass of the loop.
struct Target {
    const char* name;
    // Puts the target on a child (they are found below the effect's object) in grey.
    std::function<std::function<engine::Color()>(engine::GameObject&)> make;
};

}  // namespace

// Runs each target through each case, so the three kinds of component have to give the same
// colours and the same completion times.
TEST(EffectColorKind, BlendsTheDrivenLayerOverEachTargetsOwnColour) {
    const Target targets[] = {
        {"sprite renderer",
         [](engine::GameObject& child) {
             auto* r = child.AddComponent<engine::SpriteRenderer>();
             r->color = kGrey;
             // Reads the component when called, not when made, so the test sees the colour as the
             // effect left it.
             return std::function<engine::Color()>([r] { return r->color; });
         }},
        {"interface graphic",
         [](engine::GameObject& child) {
             auto* g = child.AddComponent<engine::UiImage>();
             g->color = kGrey;
             return std::function<engine::Color()>([g] { return g->color; });
         }},
        {"mesh material",
         [](engine::GameObject& child) {
             auto* m = child.AddComponent<engine::MeshRenderer>();
             m->material()->SetColor("_Color", kGrey);
             return std::function<engine::Color()>([m] { return m->material()->GetColor("_Color"); });
         }},
    };
    struct Case {
        const char* what;
        float multiplier;
        bool instant;
        engine::Color color;
        // Frames to run before the callback is due; 0 means it has already run when the fire
        // returns. Multiplier 0 needs none, as the fill starts at 0 and is sent to 0.
        int framesToDone;
    };
    const Case cases[] = {
        {"multiplier 1: the layer covers", 1.0f, false, kRed, 2},
        {"multiplier 0: back to the base", 0.0f, false, kGrey, 0},
        {"instant", 1.0f, true, kRed, 0},
    };
    for (const Target& target : targets) {
        for (const Case& c : cases) {
            const std::string what = std::string(target.name) + ", " + c.what;
            EffectRig rig;
            auto* object = engine::GameObject::Create("Button");
            // The parent stays inactive while the child and the effect are added. When it is
            // switched on, the target is already there in grey, and grey is the base colour the
            // blend starts from.
            object->SetActive(false);
            const auto color = target.make(*engine::GameObject::Create("Face", &object->transform()));
            AddColor(*object, 0);
            object->SetActive(true);
            int done = 0;
            fx::FireEffect(
                *object, [&] { ++done; }, "ET-Press", c.multiplier, c.instant);
            // With two frames to go, the callback must still be outstanding before frame 0 (fill
            // 0) and before frame 1 (fill 0.5), and must have run once the loop ends (fill 1).
            for (int frame = 0; frame < c.framesToDone; ++frame) {
                EXPECT_EQ(done, 0) << what << ": still blending at frame " << frame;
                rig.Frames(1);
            }
            EXPECT_EQ(done, 1) << what;
            // One more frame shows that the final colour holds after completion.
            rig.Frames(1);
            ExpectColor(color(), c.color, what);
        }
    }
}

TEST(EffectColorKind, ALayerDrivenOnFadesTheOthersOutAndABadIndexIsReported) {
    EffectRig rig;
    auto* object = engine::GameObject::Create("Button");
    object->SetActive(false);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    EffectColor& blue = AddColor(*object, 1);
    object->SetActive(true);
    // An instant fire writes the colour before it returns, so the check below needs no frame. The
    // renderer's own colour doesn't matter, since a full layer covers it.
    fx::FireEffect(*object, "ET-Press", 1.0f, true);
    ExpectColor(renderer->color, kBlue, "blue at once");

    // The same layers, now driving red: blue fades out while red fades in.
    EffectColorReaction& reaction = blue.settings.value()->reactions[0];
    // `reaction` refers into the effect's own settings, so the next fire uses the new index
    // without another setup.
    reaction.colorIndex = 0;
    fx::FireEffect(*object, "ET-Press");
    // After one frame red has risen from 0 to 0.5 and blue has fallen from 1 to 0.5; the second
    // frame takes them to 1 and 0.
    rig.Frames(1);
    EXPECT_FLOAT_EQ(blue.colorSettings[0].fill, 0.5f);
    EXPECT_FLOAT_EQ(blue.colorSettings[1].fill, 0.5f);
    rig.Frames(1);
    ExpectColor(renderer->color, kRed, "red, blue gone");

    testsupport::LogCapture log;
    // The layers are 0 and 1, so 2 is the first index out of range. The fire must log an error,
    // release its caller at once and leave the colour alone.
    reaction.colorIndex = 2;
    int done = 0;
    fx::FireEffect(
        *object, [&] { ++done; }, "ET-Press");
    EXPECT_EQ(done, 1) << "nobody waits on a reaction that cannot play";
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "Effect Color reaction Button color index out of bounds!"));
    ExpectColor(renderer->color, kRed, "unchanged");
}
