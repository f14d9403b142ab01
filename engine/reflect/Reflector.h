#pragma once
// Authored fields are declared once per type, by their authored names:
//
//     void Reflect(engine::Reflector& r) override {
//         r.Field("railGravity", railGravity);
//         r.Field("target", target);
//     }
//
// The same declaration serves loading from JSON, writing JSON, cloning templates and any
// inspector. A Reflector walks one value at a time; the templates below break composite
// values (structs, lists, vectors, handles, asset pointers, enums) into the few primitives a
// concrete Reflector implements.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/MathReflect.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class DataAsset;
class Reflector;

/// Picks the target a Ref<T> field means on an object: the object itself or a component.
using RefPicker = EngineObject* (*)(GameObject&);

namespace detail {
template <class T, class = void>
struct HasReflectMember : std::false_type {};
template <class T>
struct HasReflectMember<T, std::void_t<decltype(std::declval<T&>().Reflect(std::declval<Reflector&>()))>>
    : std::true_type {};
template <class T, class = void>
struct HasReflectFree : std::false_type {};
template <class T>
struct HasReflectFree<T, std::void_t<decltype(Reflect(std::declval<Reflector&>(), std::declval<T&>()))>>
    : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
inline constexpr bool kAlwaysFalse = false;
}  // namespace detail

class Reflector {
public:
    /// BeginList's answer when a reader finds no list: leave the value as it is.
    static constexpr std::size_t kKeepList = static_cast<std::size_t>(-1);

    virtual ~Reflector() = default;

    /// True while values are being loaded into the object (from JSON or a clone).
    virtual bool isReading() const = 0;

    /// Visits one named member. A reader leaves the value alone when the member is absent.
    template <class T>
    void Field(std::string_view name, T& value) {
        if (!EnterMember(name)) return;
        Visit(value);
        LeaveMember();
    }

    /// Visits a value at the current position (lists and structs use it for their parts).
    template <class T>
    void Visit(T& value);

    // --- What a concrete Reflector implements -------------------------------------------
    /// Moves into a named member of the current struct; false when a reader finds none.
    virtual bool EnterMember(std::string_view name) = 0;
    virtual void LeaveMember() = 0;
    virtual void BeginStruct() = 0;
    virtual void EndStruct() = 0;
    /// The length of the list here: a reader returns the authored length, a writer `current`.
    virtual std::size_t BeginList(std::size_t current) = 0;
    virtual void EnterElement(std::size_t index) = 0;
    virtual void LeaveElement() = 0;
    virtual void EndList() = 0;

    virtual void Value(bool& value) = 0;
    /// A whole number for a field that holds [lowest, highest]; a reader keeps the value when
    /// the authored one does not fit.
    virtual void Value(std::int64_t& value, std::int64_t lowest, std::int64_t highest) = 0;
    /// A number for a field whose finite values lie within [-largest, largest] (a float field
    /// cannot hold 1e300).
    virtual void Value(double& value, double largest) = 0;
    virtual void Value(std::string& value) = 0;
    /// An enum as its index; `names` (may be empty) lets authors write names instead.
    virtual void EnumValue(int& value, const std::vector<std::string_view>& names) = 0;
    /// A handle to an object or a component (by `pick`) in the same scene or template.
    virtual void ObjectRef(EngineObject*& target, RefPicker pick) = 0;
    /// A shared data asset of the given type (or a subtype).
    virtual void AssetRef(DataAsset*& asset, const std::type_info& type) = 0;

private:
    static constexpr double kFloatLargest = std::numeric_limits<float>::max();

    template <class V>
    void VisitFloats(V& value, int count, double largest = kFloatLargest) {
        const std::size_t n = BeginList(static_cast<std::size_t>(count));
        if (n == kKeepList) return EndList();
        for (std::size_t i = 0; i < n && i < static_cast<std::size_t>(count); ++i) {
            EnterElement(i);
            double d = value[static_cast<int>(i)];
            Value(d, largest);
            value[static_cast<int>(i)] = static_cast<float>(d);
            LeaveElement();
        }
        EndList();
    }
};

template <class T>
void Reflector::Visit(T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        Value(value);
    } else if constexpr (std::is_enum_v<T>) {
        int index = static_cast<int>(value);
        EnumValue(index, EnumNames<T>::Get());
        value = static_cast<T>(index);
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) < sizeof(std::int64_t) || std::is_signed_v<T>, "no unsigned 64-bit fields");
        std::int64_t wide = static_cast<std::int64_t>(value);
        Value(wide, static_cast<std::int64_t>(std::numeric_limits<T>::lowest()),
              static_cast<std::int64_t>(std::numeric_limits<T>::max()));
        value = static_cast<T>(wide);
    } else if constexpr (std::is_floating_point_v<T>) {
        double wide = static_cast<double>(value);
        Value(wide, static_cast<double>(std::numeric_limits<T>::max()));
        value = static_cast<T>(wide);
    } else if constexpr (std::is_same_v<T, std::string>) {
        Value(value);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        VisitFloats(value, 2);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        VisitFloats(value, 3);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        VisitFloats(value, 4);
    } else if constexpr (std::is_same_v<T, Vector2Int>) {
        // Within what both a float and an int hold exactly enough to convert.
        Vector2 v(value);
        VisitFloats(v, 2, 2.0e9);
        value = Vector2Int(static_cast<int>(v.x), static_cast<int>(v.y));
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // Authored as Euler angles in degrees.
        Vector3 euler = EulerAngles(value);
        VisitFloats(euler, 3);
        if (isReading()) value = QuaternionEuler(euler);
    } else if constexpr (detail::IsVector<T>::value) {
        const std::size_t n = BeginList(value.size());
        if (n == kKeepList) return EndList();
        if (isReading()) value.resize(n);
        for (std::size_t i = 0; i < n && i < value.size(); ++i) {
            EnterElement(i);
            Visit(value[i]);
            LeaveElement();
        }
        EndList();
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(value.Get())>;
        EngineObject* target = value.Get();
        ObjectRef(target, [](GameObject& object) -> EngineObject* {
            if constexpr (std::is_same_v<Target, GameObject>) {
                return &object;
            } else {
                return object.GetComponent<Target>();
            }
        });
        value = T(dynamic_cast<Target*>(target));
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<DataAsset, std::remove_pointer_t<T>>) {
        using Target = std::remove_pointer_t<T>;
        DataAsset* asset = value;
        AssetRef(asset, typeid(Target));
        value = dynamic_cast<Target*>(asset);
    } else if constexpr (detail::HasReflectMember<T>::value) {
        BeginStruct();
        value.Reflect(*this);
        EndStruct();
    } else if constexpr (detail::HasReflectFree<T>::value) {
        BeginStruct();
        Reflect(*this, value);
        EndStruct();
    } else {
        static_assert(detail::kAlwaysFalse<T>,
                      "this field type cannot be reflected; give it a Reflect member");
    }
}

}  // namespace engine
