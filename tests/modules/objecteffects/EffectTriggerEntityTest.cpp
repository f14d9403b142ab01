/*
 * Checks that an entity stays in its appearing or disappearing state for as long as the effects
 * started by that change are still moving. A panel is built with an entity core, the trigger and
 * up to two float effects; the test starts a change on the core, runs quarter-second frames and
 * reads the core's state before each. Interrupting an appearance must drop its wait, so that it
 * cannot complete later.
 */
#include "modules/entities/EntityCore.h"
#include "modules/objecteffects/EffectTriggerEntity.h"
#include "tests/modules/objecteffects/EffectRig.h"

#include <gtest/gtest.h>

using namespace effecttests;
using WispModules::Entities::EntityCore;
using WispModules::Entities::EntityState;

namespace {

// A panel whose entity waits for its effects: a fade that answers "ET-IsVisible" (one second
// each way) and, when asked for, a swell that answers "ET-Appearing" only.
struct Panel {
    EntityCore* core;
    EffectFloat* fade;
    // Everything is added while the object is inactive and started together at the end. The fade
    // pointer stays null without effects, so callers must test it.
    explicit Panel(bool withSwell, bool withEffects = true) {
        auto* object = engine::GameObject::Create("Panel");
        object->SetActive(false);
        core = object->AddComponent<EntityCore>();
        object->AddComponent<EffectTriggerEntity>();
        fade = withEffects ? &EffectRig::AddFloat(*object, {{"ET-IsVisible", 1.0f}}) : nullptr;
        if (withSwell) EffectRig::AddFloat(*object, {{"ET-Appearing", 2.0f}});
        object->SetActive(true);
    }
};

}  // namespace

TEST(EffectTriggerEntity, AnEntityCountsAsShownOrHiddenOnceItsEffectsFinish) {
    struct Case {
        const char* what;
        bool withEffects, withSwell, instant;
        int framesToShow;  // 0: at once
        int framesToHide;
    } cases[] = {
        {"a fade", true, false, false, 4, 4},
        {"a fade and a longer swell", true, true, false, 8, 4},
        {"shown and hidden instantly", true, true, true, 0, 0},
        {"no effects", false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        Panel panel(c.withSwell, c.withEffects);
        EXPECT_EQ(panel.core->state, EntityState::hidden) << c.what;
        // Reads the state before running each frame, so 0 frames means settled inside the starting
        // call. With 4 frames, reads 0 to 3 expect the moving state and reads 4 and 5 the settled
        // one; the extra read catches a state that does not last.
        auto stateAfter = [&](int frames, EntityState settled, EntityState during) {
            for (int f = 0; f <= frames + 1; ++f) {
                EXPECT_EQ(panel.core->state, f >= frames ? settled : during) << c.what << " frame " << f;
                rig.Frames(1);
            }
        };
        if (c.instant) {
            panel.core->AppearInstantly();
        } else {
            panel.core->StartAppearing();
        }
        stateAfter(c.framesToShow, EntityState::visible, EntityState::appearing);
        if (panel.fade) {
            EXPECT_FLOAT_EQ(panel.fade->value.value, 1.0f) << c.what;
        }
        if (c.instant) {
            panel.core->DisappearInstantly();
        } else {
            panel.core->StartDisappearing();
        }
        stateAfter(c.framesToHide, EntityState::hidden, EntityState::disappearing);
        if (panel.fade) {
            EXPECT_FLOAT_EQ(panel.fade->value.value, 0.0f) << c.what;
        }
    }
}

// Two frames bring the fade to 0.5, so the way back takes two frames as well, not the four of a
// full fade.
TEST(EffectTriggerEntity, ADisappearanceHalfWayThroughAnAppearanceWaitsOnlyForTheWayBack) {
    EffectRig rig;
    Panel panel(false);
    panel.core->StartAppearing();
    rig.Frames(2);
    EXPECT_FLOAT_EQ(panel.fade->value.value, 0.5f);
    panel.core->StartDisappearing();
    rig.Frames(1);
    EXPECT_EQ(panel.core->state, EntityState::disappearing)
        << "the appearance's wait let go, not completed it";
    rig.Frames(1);
    EXPECT_EQ(panel.core->state, EntityState::hidden);
}
