// A template as the game instantiates it, then a copy of the copy (which writes the hierarchy
// out and reads it back). Templates it names come from the shipped assets. Nothing is woken.

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/JsonText.h"
#include "fuzz/support/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Start();
    static engine::Runtime runtime;
    static engine::Scene* scene = runtime.scenes().CreateScene("fuzz");
    (void)scene;  // the active scene copies land in

    engine::Json document;
    std::string error;
    if (!engine::ParseJsonText(fuzzsupport::Text(data, size), document, error)) return 0;
    engine::Prefab prefab;
    prefab.SetName("fuzz");
    prefab.SetDocument(std::move(document));
    {
        engine::Runtime::Batch batch(runtime);
        engine::Ref<engine::GameObject> copy(engine::Instantiate(prefab));
        engine::Ref<engine::GameObject> second(copy ? engine::Instantiate(*copy.Get()) : nullptr);
        for (auto* ref : {&copy, &second})
            if (engine::GameObject* object = ref->Get()) runtime.DestroyNow(*object);
    }
    return 0;
}
