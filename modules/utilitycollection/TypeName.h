#pragma once
// The short name of a type as the module library names objects, resources and log lines
// after it: the registered name when the type registered one, else the class name without
// its namespaces ("TimeMorpher", not "WispModules::TimeControl::TimeMorpher").

#include "engine/core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace WispModules::UtilityCollection {

inline std::string StripNamespaces(std::string name) {
    const std::size_t end = name.find('<');
    const std::size_t colon = name.rfind("::", end);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

/// The full C++ name of a type ("WispModules::TimeControl::TimeMorpher").
inline std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

template <class T>
std::string TypeName() {
    std::string registered = engine::TypeNames::Of(typeid(T));
    return StripNamespaces(registered.empty() ? DemangledName(typeid(T)) : std::move(registered));
}

}  // namespace WispModules::UtilityCollection
