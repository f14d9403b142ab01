#pragma once
// A bar drawn as an image's fill amount. A radial fill may grow both ways from its origin
// (bidirectional): the image turns by half the filled angle. As a slider, horizontal and
// vertical fills take the pointer along the fill axis.

#include "engine/core/Ref.h"
#include "modules/screencontrol/ValueBar.h"

namespace engine {
class UiImage;
}

namespace WispModules::ScreenControl {

class ValueBar_Image : public ValueBar {
public:
    /// The fill image; the first image below the bar when not set.
    engine::Ref<engine::UiImage> image;
    bool bidirectional = false;

    /// Degrees: where a radial fill starts (computed at every redraw).
    float z() const { return z_; }
    /// The fill image, looked up once when not authored (null when there is none).
    engine::UiImage* fillImage();

    void Reflect(engine::Reflector& r) override;

protected:
    void UpdateValueBar() override;
    void UpdateInteraction() override;
    int MoveSign(engine::MoveDirection dir) override;

private:
    float z_ = 0.0f;
    bool imageLooked_ = false;
};

/// The angle a radial fill method covers (degrees), 0 for straight fills.
float RadialFillRange(const engine::UiImage& image);

}  // namespace WispModules::ScreenControl
