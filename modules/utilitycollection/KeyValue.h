/*
 * Holds a key and a value, both value-initialised by default, and reflects them under the names
 * "key" and "value".
 */
#pragma once

#include "engine/reflect/Reflector.h"

namespace WispModules::UtilityCollection {

/// A plain pair.
template <class K, class V>
struct KeyValue {
    K key{};
    V value{};

    KeyValue() = default;
    KeyValue(K k, V v) : key(std::move(k)), value(std::move(v)) {}

    void Reflect(engine::Reflector& r) {
        r.Field("key", key);
        r.Field("value", value);
    }
};

}  // namespace WispModules::UtilityCollection
