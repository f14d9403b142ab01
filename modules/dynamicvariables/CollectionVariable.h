#pragma once
// A shared list as a variable: read as a value it yields a random element, read as a list
// it is the list itself.

#include "engine/core/Log.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/IValue.h"
#include "modules/utilitycollection/ListExtensionMethods.h"

#include <vector>

namespace WispModules::DynamicVariables {

template <class T>
class CollectionVariable : public engine::DataAsset, public ValueFacet<T>, public ValueFacet<std::vector<T>> {
public:
    std::vector<T> collection;

    /// A uniformly random element. An empty collection is an authoring fault: logged, and
    /// T's default value instead.
    T RandomElement() const {
        if (collection.empty()) {
            engine::Log::Error("Cannot select a random item from an empty list: collection variable '{}'",
                               name());
            return T{};
        }
        return UtilityCollection::ListExtensionMethods::GetRandom(collection);
    }

    void Reflect(engine::Reflector& r) override { r.Field("collection", collection); }

protected:
    T FacetValue(T*) const override { return RandomElement(); }
    /// Elements cannot be written through the value.
    void SetFacetValue(const T&) override {}
    std::vector<T> FacetValue(std::vector<T>*) const override { return collection; }
    void SetFacetValue(const std::vector<T>& list) override { collection = list; }
};

class FloatCollectionVariable final : public CollectionVariable<float> {};
class IntCollectionVariable final : public CollectionVariable<int> {};
class StringCollectionVariable final : public CollectionVariable<std::string> {};
class ColorCollectionVariable final : public CollectionVariable<engine::Color> {};

}  // namespace WispModules::DynamicVariables
