// A data asset document as the store reads it: of the type it names, or else of a registered
// type picked from the input, its fields read and its OnLoaded run. Assets it names come from
// the shipped assets.

#include "engine/reflect/JsonText.h"
#include "engine/reflect/TypeRegistry.h"
#include "fuzz/support/FuzzSupport.h"

#include <functional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Start();
    static const std::vector<std::string> types = engine::TypeRegistry::AssetTypeNames();
    if (types.empty()) return 0;

    const std::string_view text = fuzzsupport::Text(data, size);
    engine::Json document;
    std::string error;
    if (!engine::ParseJsonText(text, document, error) || !document.is_object()) return 0;
    std::string type = types[std::hash<std::string_view>{}(text) % types.size()];
    if (auto named = document.find("type"); named != document.end() && named->is_string())
        type = named->get<std::string>();
    auto asset = engine::TypeRegistry::CreateAsset(type);
    if (!asset) return 0;
    asset->SetName("fuzz");
    asset->ReadDocument(document);
    asset->OnLoaded();
    return 0;
}
