#pragma once
// Swaps the image's sprite with the control's state: the locked sprite while locked, else the
// pressed one while pressed, else the selected one while selected (each only when set), else
// the sprite the image had.

#include "engine/core/Ref.h"
#include "modules/dynamicvariables/ObjectReferences.h"
#include "modules/screencontrol/ScreenInteraction.h"

namespace engine {
class Sprite;
class UiImage;
}  // namespace engine

namespace WispModules::ScreenControl {

class ScreenInteraction_Sprite : public ScreenInteraction {
public:
    DynamicVariables::SpriteReference pressedSprite;
    DynamicVariables::SpriteReference selectedSprite;
    DynamicVariables::SpriteReference lockedSprite;

    void InteractStart() override { Show(); }
    void InteractEnd() override { Show(); }
    void Selected(bool) override { Show(); }
    void Deselected(bool) override { Show(); }
    void Locked() override { Show(); }
    void Unlocked() override { Show(); }
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    void Show();
    engine::Ref<engine::UiImage> image_;
    engine::Sprite* baseSprite_ = nullptr;
};

}  // namespace WispModules::ScreenControl
