/*
 * Connects scene objects to the shake manager at both ends. A source starts a shake and, while it
 * plays, copies its object's position, multipliers and angle to the player every frame. After the
 * manager has stepped the players, its event makes the view controller read the sum felt at its
 * target and write it to its own transform.
 */
#include "modules/screeneffects/ScreenShakeView.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screeneffects/ScreenShakeManager.h"

#include <cmath>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenEffects::ScreenShakeViewController, "ScreenShakeViewController")
MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenEffects::ScreenShakeSource, "ScreenShakeSource")

namespace WispModules::ScreenEffects {

namespace {
constexpr float kDegrees = 0.0174532925f;
float EulerZ(const engine::Transform& t) {
    return t.eulerAngles().z;
}
}  // namespace

void ScreenShakeViewController::Awake() {
    if (!spatialTarget) spatialTarget = &transform();
    // The rest position that offsets are added to; moving the object locally afterwards is undone
    // by the next shake update.
    startPos = transform().localPosition();
    shakeUpdate_ = ScreenShakeManager::instance()->onShakeUpdate.Listen([this] { OnShakeUpdate(); });
}

void ScreenShakeViewController::OnShakeUpdate() {
    const engine::Transform* target = spatialTarget ? spatialTarget.Get() : &transform();
    const engine::Vector3 s = ScreenShakeManager::instance()->GetLocalShakeOffset(target->position());
    engine::Vector3 v(s.x * offsetPerStrength, s.y * offsetPerStrength, 0.0f);
    if (inverted) v = -v;
    if (useViewDirection) {
        // With the target at 90 degrees the turn is -90, so an offset of (1, 0) becomes (0, -1).
        const float turn = -EulerZ(*target) * kDegrees;
        const float c = std::cos(turn), sn = std::sin(turn);
        v = {v.x * c - v.y * sn, v.x * sn + v.y * c, 0.0f};
    }
    // Written from the rest position, not added to the current one, so offsets cannot pile up over
    // frames. The rotation is replaced whole: local x and y angles become 0, and inverted does not
    // affect the tilt.
    transform().SetLocalPosition(startPos + v);
    transform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, s.z * tiltPerStrength));
}

void ScreenShakeViewController::Reflect(engine::Reflector& r) {
    r.Field("spatialTarget", spatialTarget);
    r.Field("offsetPerStrength", offsetPerStrength);
    r.Field("tiltPerStrength", tiltPerStrength);
    r.Field("inverted", inverted);
    r.Field("useViewDirection", useViewDirection);
}

void ScreenShakeSource::Awake() {
    if (playOnAwake) Play(frequencyMultiplier, strengthMultiplier, angle);
}

void ScreenShakeSource::Play(float fm, float sm, float a) {
    frequencyMultiplier = fm;
    strengthMultiplier = sm;
    angle = a;
    // One shake at a time per source: playing again, even during a fade, only retunes the running
    // one.
    if (isPlaying_) {
        Refresh();
        return;
    }
    if (!shake) return;
    player_ =
        shake->Play(transform().position(), fm, sm, a + (addEulerZAsAngle ? EulerZ(transform()) : 0.0f));
    // Subscribed with this as owner so that OnDestroy can remove the callback, which captures the
    // source.
    player_->onShakeEnd.Subscribe([this] { isPlaying_ = false; }, this);
    isPlaying_ = true;
}

void ScreenShakeSource::UpdateShake(float fm, float sm, float a) {
    frequencyMultiplier = fm;
    strengthMultiplier = sm;
    angle = a;
    Refresh();
}

void ScreenShakeSource::Refresh() {
    // player_ still points to the player after the shake ends, when the manager may have given it
    // to another shake; isPlaying_ keeps this source from altering that one.
    if (!isPlaying_ || !player_) return;
    player_->position = transform().position();
    player_->frequencyMultiplier = frequencyMultiplier;
    player_->strengthMultiplier = strengthMultiplier;
    player_->angle = angle + (addEulerZAsAngle ? EulerZ(transform()) : 0.0f);
}

void ScreenShakeSource::Update() {
    Refresh();
}

void ScreenShakeSource::Stop(float decayTime) {
    // isPlaying_ stays set until onShakeEnd, so a fading shake still follows the object.
    if (isPlaying_ && player_) player_->EndShake(decayTime);
}

void ScreenShakeSource::OnDestroy() {
    if (isPlaying_ && player_) {
        // Unsubscribed before ending, so the end event no longer calls into this source; the flag
        // is cleared by hand below.
        player_->onShakeEnd.UnsubscribeOwner(this);
        player_->EndShake(0.0f);
    }
    isPlaying_ = false;
}

void ScreenShakeSource::Reflect(engine::Reflector& r) {
    r.Field("shake", shake);
    r.Field("strengthMultiplier", strengthMultiplier);
    r.Field("frequencyMultiplier", frequencyMultiplier);
    r.Field("angle", angle);
    r.Field("addEulerZAsAngle", addEulerZAsAngle);
    r.Field("playOnAwake", playOnAwake);
}

}  // namespace WispModules::ScreenEffects
