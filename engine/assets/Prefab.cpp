#include "engine/assets/Prefab.h"

#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_ASSET_NAMED(engine::Prefab, "Prefab")
