#pragma once
// The run-time mirror of the compile-time type model: one TypeInfo per C++ type that the untyped
// entry points, the run-time TypeModel and the code generator have seen. It is made from the same
// Record<T> description, and its size, write and read operations are the typed passes
// instantiated for that type, so both paths give the same bytes.

#include "serializer/Codec.h"
#include "serializer/Errors.h"
#include "serializer/Marks.h"

#include <any>
#include <string>
#include <typeindex>
#include <vector>

namespace serialization {

enum class TypeKind {
    Primitive, Enum, String, Array, List, Map, Set, Queue, Stack, Optional, Nullable, Record, Other,
};

struct TypeInfo;

/// A member as described (declaration order), before the model selects and orders it.
struct MemberDescriptor {
    std::string_view name;
    const TypeInfo& (*type)();
    bool isProperty = false;
    bool canReadWrite = true;
    bool ignore = false;
    uint8_t memberMarks = 0;
    uint16_t index = 0;
    size_t position = 0;  // in Record<T>::members
};

struct TypeInfo {
    std::type_index id = typeid(void);
    std::string name;       // the C++ spelling, e.g. "int32_t", "std::vector<game::CardData>"
    std::string ns;         // a record's namespace ("game"), empty otherwise
    std::string shortName;  // a record's own name ("CardData"), else the same as name
    TypeKind kind = TypeKind::Other;
    TypeCode code = TypeCode::Object;
    int32_t width = 0;       // a primitive's or enumeration's byte width
    bool isValueType = false;
    bool described = false;  // has a Record<T>
    bool hasCodec = false;   // has a Codec<T> of its own
    SerializeMark mark{};
    const TypeInfo& (*element)() = nullptr;  // collections, optionals
    const TypeInfo& (*key)() = nullptr;      // maps
    const TypeInfo& (*value)() = nullptr;    // maps
    std::vector<MemberDescriptor> members;   // records, in declaration order

    // The typed passes for this type; an empty std::any is null.
    int32_t (*size)(const std::any&) = nullptr;
    void (*write)(Writer&, const std::any&) = nullptr;
    std::any (*read)(Reader&) = nullptr;
    std::any (*make)() = nullptr;  // a value made with the parameterless constructor

    std::string FullName() const { return ns.empty() ? shortName : ns + "::" + shortName; }
};

namespace detail {
const TypeInfo& RegisterType(TypeInfo info);
template <class T> TypeInfo BuildTypeInfo();
}  // namespace detail

/// The TypeInfo of T, made and registered on first use.
template <class T> const TypeInfo& TypeOf() {
    static const TypeInfo& info = detail::RegisterType(detail::BuildTypeInfo<T>());
    return info;
}

/// Makes T known to the untyped path (the built-in kinds are known from the start).
template <class T> void Register() { (void)TypeOf<T>(); }

/// The TypeInfo of a registered C++ type, or nullptr.
const TypeInfo* FindType(std::type_index id);

/// The TypeInfo of the value an any holds (its own type); fails with the missing-mark error for
/// a type never registered.
const TypeInfo& OwnTypeOf(const std::any& value);

namespace detail {

template <class T> std::string CppName() {
    if constexpr (is_primitive_v<T>) return std::string(PrimitiveTraits<T>::name);
    else if constexpr (is_string_v<T>) return "std::u16string";
    else if constexpr (Described<T>) return FullName<T>();
    else if constexpr (is_optional_v<T>) return "std::optional<" + CppName<typename IsOptional<T>::Inner>() + ">";
    else if constexpr (is_list_v<T>) return "std::vector<" + CppName<typename IsList<T>::Element>() + ">";
    else if constexpr (is_array_v<T>) return "serialization::Array<" + CppName<typename IsArray<T>::Element>() + ">";
    else if constexpr (is_set_v<T>) return "serialization::HashSet<" + CppName<typename IsSet<T>::Element>() + ">";
    else if constexpr (is_queue_v<T>) return "serialization::Queue<" + CppName<typename IsQueue<T>::Element>() + ">";
    else if constexpr (is_stack_v<T>) return "serialization::Stack<" + CppName<typename IsStack<T>::Element>() + ">";
    else if constexpr (is_map_v<T>)
        return "serialization::OrderedMap<" + CppName<typename IsMap<T>::Key>() + ", " + CppName<typename IsMap<T>::Value>() + ">";
    else if constexpr (requires { T::TypeName; }) return std::string(T::TypeName);
    else return typeid(T).name();
}

/// Whether the typed passes accept T (so its operations may be instantiated).
template <class T> constexpr bool Serializable() {
    if constexpr (is_optional_v<T>) {
        using I = typename IsOptional<T>::Inner;
        return !is_primitive_v<I> && !std::is_enum_v<I> && Serializable<I>();
    } else if constexpr (is_bit_vector_v<T>) return false;
    else if constexpr (HasCodec<T>) return true;
    else if constexpr (Described<T>) return model_error_v<T> == ModelError::None;
    else if constexpr (std::is_enum_v<T> || is_primitive_v<T> || is_string_v<T>) return true;
    else if constexpr (is_list_v<T>) return Serializable<typename IsList<T>::Element>();
    else if constexpr (is_array_v<T>) return Serializable<typename IsArray<T>::Element>();
    else if constexpr (is_set_v<T>) return Serializable<typename IsSet<T>::Element>();
    else if constexpr (is_queue_v<T>) return Serializable<typename IsQueue<T>::Element>();
    else if constexpr (is_stack_v<T>) return Serializable<typename IsStack<T>::Element>();
    else if constexpr (is_map_v<T>) return Serializable<typename IsMap<T>::Key>() && Serializable<typename IsMap<T>::Value>();
    else return false;
}

template <class T> const T& Unbox(const std::any& value) {
    const T* p = std::any_cast<T>(&value);
    if (!p) throw InvalidCastError("Unable to cast a value of another type to " + CppName<T>());
    return *p;
}

template <class T> TypeInfo BuildTypeInfo() {
    TypeInfo info;
    info.id = typeid(T);
    info.name = CppName<T>();
    info.shortName = info.name;
    if constexpr (std::is_default_constructible_v<T>) info.make = [] { return std::any(T{}); };
    if constexpr (is_primitive_v<T>) {
        info.kind = TypeKind::Primitive;
        info.code = PrimitiveTraits<T>::code;
        info.width = PrimitiveTraits<T>::width;
        info.isValueType = true;
    } else if constexpr (std::is_enum_v<T>) {
        info.kind = TypeKind::Enum;
        info.code = EnumTypeCode<T>();
        info.width = int32_t(sizeof(T));
        info.isValueType = true;
    } else if constexpr (is_string_v<T>) {
        info.kind = TypeKind::String;
        info.code = TypeCode::String;
    } else if constexpr (is_optional_v<T>) {
        using I = typename IsOptional<T>::Inner;
        info.kind = (is_primitive_v<I> || std::is_enum_v<I>) ? TypeKind::Nullable : TypeKind::Optional;
        info.element = &TypeOf<I>;
        info.isValueType = true;
    } else if constexpr (is_list_v<T>) {
        info.kind = TypeKind::List;
        info.element = &TypeOf<typename IsList<T>::Element>;
    } else if constexpr (is_array_v<T>) {
        info.kind = TypeKind::Array;
        info.element = &TypeOf<typename IsArray<T>::Element>;
    } else if constexpr (is_set_v<T>) {
        info.kind = TypeKind::Set;
        info.element = &TypeOf<typename IsSet<T>::Element>;
    } else if constexpr (is_queue_v<T>) {
        info.kind = TypeKind::Queue;
        info.element = &TypeOf<typename IsQueue<T>::Element>;
    } else if constexpr (is_stack_v<T>) {
        info.kind = TypeKind::Stack;
        info.element = &TypeOf<typename IsStack<T>::Element>;
    } else if constexpr (is_map_v<T>) {
        info.kind = TypeKind::Map;
        info.key = &TypeOf<typename IsMap<T>::Key>;
        info.value = &TypeOf<typename IsMap<T>::Value>;
    } else if constexpr (Described<T>) {
        info.kind = TypeKind::Record;
        info.described = true;
        info.mark = Record<T>::mark;
        info.isValueType = Record<T>::mark.isValueType;
        info.ns = std::string(Record<T>::ns);
        info.shortName = std::string(Record<T>::name);
        std::apply([&](const auto&... m) {
            (info.members.push_back(MemberDescriptor{
                 m.name, &TypeOf<typename std::remove_cvref_t<decltype(m)>::Type>,
                 std::remove_cvref_t<decltype(m)>::isProperty, m.CanReadWrite(), m.ignore, m.memberMarks, m.index,
                 info.members.size()}),
             ...);
        }, Record<T>::members);
    }
    info.hasCodec = HasCodec<T>;
    if constexpr (Serializable<T>()) {
        info.size = [](const std::any& v) -> int32_t { return v.has_value() ? SizeOf(Unbox<T>(v)) : 1; };
        info.write = [](Writer& w, const std::any& v) {
            if (!v.has_value()) w.WriteNull();
            else WriteValue(w, Unbox<T>(v));
        };
        info.read = [](Reader& r) -> std::any {
            if constexpr (detail::HasPresence<T>()) {
                if (r.EndOfReader()) return {};
                if (r.PeekByte() != 1) { r.ReadByte(); return {}; }
            }
            if constexpr (std::is_default_constructible_v<T>) {
                T v{};
                ReadValue(r, v);
                return std::any(std::move(v));
            } else {
                throw InvalidOperationError("No parameterless constructor defined for type " + CppName<T>());
            }
        };
    } else {
        info.size = [](const std::any& v) -> int32_t {
            if (!v.has_value()) return 1;
            if constexpr (is_optional_v<T>) {
                // A Nullable holding a value: sized as its value type plus one, but never written.
                using I = typename IsOptional<T>::Inner;
                if constexpr (is_primitive_v<I> || std::is_enum_v<I>) return int32_t(sizeof(I)) + 1;
            }
            throw InvalidOperationError(MissingMarkMessage(CppName<T>()));
        };
        info.write = [](Writer& w, const std::any& v) {
            if (!v.has_value()) { w.WriteNull(); return; }
            if constexpr (is_optional_v<T>) {
                if (!Unbox<T>(v).has_value()) { w.WriteNull(); return; }
            }
            throw InvalidOperationError(MissingMarkMessage(CppName<T>()));
        };
        info.read = [](Reader& r) -> std::any {
            if (r.EndOfReader()) return {};
            if (r.PeekByte() != 1) { r.ReadByte(); return {}; }
            throw InvalidOperationError(MissingMarkMessage(CppName<T>()));
        };
    }
    return info;
}

}  // namespace detail
}  // namespace serialization
