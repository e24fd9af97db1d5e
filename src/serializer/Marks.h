#pragma once
// How a record type is described to the serializer, once, in its own header: a
// specialisation of Record<T> with the record mark and the list of its members (a name and a
// pointer to member for a field, a getter and a setter for a property), each with its marks.
//
//   template <> struct serialization::Record<game::CardData> {
//       static constexpr SerializeMark mark{};
//       static constexpr std::string_view ns = "game", name = "CardData";
//       static constexpr auto members = std::tuple{
//           Field{"ID", &game::CardData::ID}, Field{"UID", &game::CardData::UID}, ...};
//   };
//
// A type without a Record<T> has no record mark. The passes turn every failure of the model into
// a compile-time error; the run-time model of TypeModel reports the same failures as messages.

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace serialization {

/// PeltoSerialize: the type is a record type.
struct SerializeMark {
    /// Every field and read-write property takes part unless ignored; false: only PeltoMember ones.
    bool includeAll = true;
    /// False when the type only inherits the mark from a base (TryGetModel does not count that).
    bool own = true;
    /// A value type: never null, and its generated codec writes no null check.
    bool isValueType = false;
    /// CodeGenIgnore: kept out of code generation.
    bool codeGenIgnore = false;
    /// Nested in another type, or generic: the code generator refuses both.
    bool nested = false;
    bool generic = false;
};

/// A field: name, pointer to member, marks (`.Member(i)` is PeltoMember, `.Ignore()` PeltoIgnore).
template <class C, class M>
struct Field {
    using Class = C;
    using Type = M;
    static constexpr bool isProperty = false;

    std::string_view name;
    M C::*ptr;
    uint16_t index = 0;
    uint8_t memberMarks = 0;
    bool ignore = false;

    constexpr Field(std::string_view name, M C::*ptr) : name(name), ptr(ptr) {}
    constexpr Field Member(uint16_t i) const { Field f = *this; f.index = i; ++f.memberMarks; return f; }
    constexpr Field Ignore() const { Field f = *this; f.ignore = true; return f; }
    constexpr bool CanReadWrite() const { return true; }

    const M& Get(const C& object) const { return object.*ptr; }
    template <class V> void Set(C& object, V&& value) const { object.*ptr = std::forward<V>(value); }
};

/// A property: a getter and a setter (no setter: not read-write).
template <class C, class M>
struct Prop {
    using Class = C;
    using Type = M;
    static constexpr bool isProperty = true;

    std::string_view name;
    M (*get)(const C&);
    void (*set)(C&, M) = nullptr;
    uint16_t index = 0;
    uint8_t memberMarks = 0;
    bool ignore = false;

    constexpr Prop(std::string_view name, M (*get)(const C&), void (*set)(C&, M) = nullptr)
        : name(name), get(get), set(set) {}
    constexpr Prop Member(uint16_t i) const { Prop p = *this; p.index = i; ++p.memberMarks; return p; }
    constexpr Prop Ignore() const { Prop p = *this; p.ignore = true; return p; }
    constexpr bool CanReadWrite() const { return get != nullptr && set != nullptr; }

    M Get(const C& object) const { return get(object); }
    void Set(C& object, M value) const { set(object, std::move(value)); }
};

/// Primary template left undefined: a type without a specialisation carries no record mark.
template <class T> struct Record;

/// A hand-written or generated codec for T (a "custom importer/exporter"). A specialisation
/// offers static Size(const T&), Write(Writer&, const T&) and Read(Reader&, T&).
template <class T> struct Codec;

template <class T> concept Described = requires {
    Record<T>::mark;
    Record<T>::members;
    Record<T>::name;
};

template <class T> concept HasCodec = requires { Codec<T>::IsCodec; };

}  // namespace serialization
