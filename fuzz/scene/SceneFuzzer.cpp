// A scene file as the game reads it: every root object and everything below it built, then
// every component's fields read (templates and data assets it names come from the shipped
// assets). Nothing is woken or run: this is the reader, not the ride.

#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/JsonText.h"
#include "fuzz/support/FuzzSupport.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Start();
    static engine::Runtime runtime;
    static engine::Scene* scene = runtime.scenes().CreateScene("fuzz");

    engine::Json document;
    std::string error;
    if (!engine::ParseJsonText(fuzzsupport::Text(data, size), document, error)) return 0;
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) return 0;

    std::vector<engine::Ref<engine::GameObject>> roots;
    {
        // Within a batch nothing wakes until it ends, and by then every object is gone again.
        engine::Runtime::Batch batch(runtime);
        engine::ObjectBuilder builder("scene 'fuzz'");
        for (std::size_t i = 0; i < objects->size(); ++i)
            roots.emplace_back(
                builder.Create((*objects)[i], nullptr, scene, "objects[" + std::to_string(i) + "]"));
        builder.ReadFields();
        for (auto& root : roots)
            if (engine::GameObject* object = root.Get()) runtime.DestroyNow(*object);
    }
    return 0;
}
