#pragma once
// Plain records to JSON text and back, through their Reflect members (members in
// declaration order).

#include "engine/core/Log.h"
#include "engine/reflect/JsonReflect.h"
#include "engine/reflect/JsonText.h"

#include <string>
#include <string_view>

namespace WispModules::UtilityCollection::JsonExtensionMethods {

template <class T>
std::string ToJsonText(T& record) {
    engine::JsonWriter writer(nullptr);
    writer.Visit(record);
    return writer.result().dump();
}

/// Text that is not JSON gives a default T and a logged error; fields that do not fit are
/// logged and keep their defaults.
template <class T>
T ToJsonObject(std::string_view text) {
    T record{};
    engine::Json json;
    std::string error;
    // The text may come from outside: nesting is bounded, and only a short escaped start of
    // it reaches the log.
    if (!engine::ParseJsonText(text, json, error)) {
        engine::Log::Error("Cannot read JSON text '{}' ({} bytes): it {}", engine::EscapeForLog(text, 48),
                           text.size(), error);
        return record;
    }
    engine::JsonReader reader(json, nullptr, "JSON text");
    reader.Visit(record);
    return record;
}

}  // namespace WispModules::UtilityCollection::JsonExtensionMethods
