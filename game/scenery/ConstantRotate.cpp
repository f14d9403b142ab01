#include "game/scenery/ConstantRotate.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/scenery/LooksRandom.h"
#include "modules/utilitycollection/WispUtility.h"

#include <cmath>

MOODSLOPE_COMPONENT(ConstantRotate)

void ConstantRotate::Reflect(engine::Reflector& r) {
    r.Field("rotate", rotate);
}

void ConstantRotate::OnEnable() {
    angle_ = 360.0f * LooksRandom(transform().position(), ++uses_);
    transform().SetLocalRotation(engine::QuaternionAngleZ(angle_));
}

void ConstantRotate::Update() {
    // Kept as an angle of its own and wrapped, so hours of turning lose no precision.
    angle_ = std::fmod(angle_ + rotate * WispModules::UtilityCollection::WispUtility::interfaceDeltaTime(),
                       360.0f);
    transform().SetLocalRotation(engine::QuaternionAngleZ(angle_));
}
