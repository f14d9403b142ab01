/*
 * Registers the component and reflects its fields as they are, without clamping, since
 * LayoutGroup::SizesOf takes a size or share below zero as left unset.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_COMPONENT_NAMED(engine::LayoutElement, "LayoutElement")

namespace engine {

void LayoutElement::Reflect(Reflector& r) {
    r.Field("ignoreLayout", ignoreLayout);
    r.Field("minWidth", minWidth);
    r.Field("minHeight", minHeight);
    r.Field("preferredWidth", preferredWidth);
    r.Field("preferredHeight", preferredHeight);
    r.Field("flexibleWidth", flexibleWidth);
    r.Field("flexibleHeight", flexibleHeight);
}

}  // namespace engine
