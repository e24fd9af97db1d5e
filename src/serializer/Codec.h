#pragma once
// The typed passes: size, write and read of any value of the format,
// dispatched at compile time in the order of the write pass: an empty optional (00), a codec of
// the type's own (hand-written or generated), an enumeration, a primitive, a string, a list or
// array, a map, a record. Sets, queues and stacks have the list encoding but only as whole values
// of the collection entry points, never as record members. Anything else does not compile.
//
// Nullness is explicit: std::optional<X> may be null (00); a plain X never is, and reading a
// presence byte other than 1 for it is damage. An optional number or enumeration
// is outside the format.

#include "serializer/Containers.h"
#include "serializer/Marks.h"
#include "serializer/Model.h"
#include "serializer/Primitives.h"
#include "serializer/Reader.h"
#include "serializer/Writer.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace serialization {

template <class T> int32_t SizeOf(const T& value);
template <class T> void WriteValue(Writer& w, const T& value);
template <class T> void ReadValue(Reader& r, T& out);

namespace detail {

template <class T> constexpr void CheckType() {
    if constexpr (is_optional_v<T>) {
        using I = typename IsOptional<T>::Inner;
        static_assert(!is_primitive_v<I> && !std::is_enum_v<I>,
                      "an optional number or enumeration (Nullable) has no encoding of its own: "
                      "The type does not have PeltoSerialize attribute or custom importer/exporter");
        CheckType<I>();
    } else if constexpr (is_bit_vector_v<T>) {
        static_assert(always_false_v<T>, "std::vector<bool> is no list of bytes: use std::vector<serialization::Bool8>");
    } else if constexpr (Described<T> && !HasCodec<T>) {
        static_assert(model_error_v<T> != ModelError::NotMarked,
                      "The type does not have PeltoSerialize attribute or custom importer/exporter "
                      "(the mark is only inherited; a record must carry it itself)");
        static_assert(model_error_v<T> != ModelError::DuplicateIndex,
                      "PeltoMember: two members of the record have the same Index");
        static_assert(model_error_v<T> != ModelError::GetterOnlyProperty,
                      "Cannot read or write property in a record with IncludeAll false, "
                      "cannot Serialize or Deserialize this property");
    } else if constexpr (!HasCodec<T> && !std::is_enum_v<T> && !is_primitive_v<T> && !is_string_v<T> &&
                         !is_sequence_v<T> && !is_other_collection_v<T> && !is_map_v<T>) {
        static_assert(always_false_v<T>, "The type does not have PeltoSerialize attribute or custom importer/exporter");
    }
}

inline int32_t CheckedSize(int64_t size) {
    if (size > std::numeric_limits<int32_t>::max()) throw std::length_error("the value is too large for the format");
    return int32_t(size);
}

template <class C> int64_t SequenceSize(const C& c) {
    using E = std::remove_cvref_t<decltype(*std::begin(c))>;
    const int64_t n = int64_t(std::size(c));
    if constexpr (constexpr int32_t w = constant_size_v<E>; w > 0) {
        return 5 + n * w;
    } else {
        int64_t size = 5;
        for (const auto& e : c) size += SizeOf(e);
        return size;
    }
}

template <class C> void WriteSequence(Writer& w, const C& c) {
    using E = std::remove_cvref_t<decltype(*std::begin(c))>;
    if constexpr (is_primitive_v<E> && (is_sequence_v<C>)) {
        w.WriteSpan<E>(std::span<const E>(c.data(), c.size()));
    } else {
        if (std::size(c) > size_t(std::numeric_limits<int32_t>::max())) throw std::length_error("collection too long");
        w.WriteHead(int32_t(std::size(c)));
        for (const auto& e : c) WriteValue(w, e);
    }
}

/// The elements of a list or array after its presence byte: a bounded count, then the elements.
template <class S> void ReadSequenceBody(Reader& r, S& out) {
    using E = std::remove_cvref_t<decltype(*std::begin(out))>;
    const int32_t n = r.ReadCount(MinimumSize<E>(), "a list");
    if (n < 0) return;
    if constexpr (is_array_v<S>) out = S(size_t(n));
    else { out.clear(); out.resize(size_t(n)); }
    if constexpr (std::is_same_v<E, Bool8>) {
        r.ReadToBuffer(out.data(), n);
        for (auto& b : out) b = Bool8(b.value == 1);
    } else if constexpr (std::is_same_v<E, bool>) {
        for (int32_t i = 0; i < n; ++i) out[size_t(i)] = r.ReadBool();
    } else if constexpr (is_primitive_v<E>) {
        r.ReadToBuffer(out.data(), n * PrimitiveTraits<E>::width);
    } else {
        for (int32_t i = 0; i < n; ++i) {
            if (!r.NeedElement("an element of a list")) return;
            ReadValue(r, out[size_t(i)]);
        }
    }
}

template <class M> void ReadMapBody(Reader& r, M& out) {
    using K = typename IsMap<M>::Key;
    using V = typename IsMap<M>::Value;
    const int32_t n = r.ReadCount(MinimumSize<K>() + MinimumSize<V>(), "a map");
    out.clear();
    if (n < 0) return;
    out.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        if (!r.NeedElement("a key of a map")) return;
        K key{};
        ReadValue(r, key);
        if (!r.NeedElement("a value of a map")) return;
        V value{};
        ReadValue(r, value);
        if (r.Damaged()) return;
        if (!out.try_emplace(std::move(key), std::move(value)).second) {
            r.Fail("a map holds the same key twice");
            return;
        }
    }
}

/// The presence byte of a value that may not be null.
inline bool ExpectPresence(Reader& r, const char* what) {
    if (!r.NeedElement(what)) return false;
    const int presence = r.ReadByte();
    if (presence == 1) return true;
    r.Fail("presence byte " + std::to_string(presence) + " on " + what + " that may not be null");
    return false;
}

/// Whether the value's encoding starts with a presence byte.
template <class T> constexpr bool HasPresence() {
    return is_optional_v<T> || is_string_v<T> || is_sequence_v<T> || is_map_v<T> || is_other_collection_v<T> ||
           Described<T>;
}

}  // namespace detail

/// The size pass: bytes the value takes.
template <class T> int32_t SizeOf(const T& value) {
    detail::CheckType<T>();
    if constexpr (is_optional_v<T>) {
        return value ? SizeOf(*value) : 1;
    } else if constexpr (HasCodec<T>) {
        return Codec<T>::Size(value);
    } else if constexpr (std::is_enum_v<T>) {
        return int32_t(sizeof(T));
    } else if constexpr (is_primitive_v<T>) {
        return PrimitiveTraits<T>::width;
    } else if constexpr (is_string_v<T>) {
        return detail::CheckedSize(5 + int64_t(value.size()) * 2);
    } else if constexpr (is_sequence_v<T> || is_other_collection_v<T>) {
        return detail::CheckedSize(detail::SequenceSize(value));
    } else if constexpr (is_map_v<T>) {
        using K = typename IsMap<T>::Key;
        using V = typename IsMap<T>::Value;
        constexpr int32_t kw = constant_size_v<K>, vw = constant_size_v<V>;
        const int64_t n = int64_t(value.size());
        int64_t size = 5;
        if constexpr (kw > 0 && vw > 0) {
            size += n * (kw + vw);
        } else {
            for (const auto& [k, v] : value) {
                if constexpr (kw > 0) size += kw; else size += SizeOf(k);
                if constexpr (vw > 0) size += vw; else size += SizeOf(v);
            }
        }
        return detail::CheckedSize(size);
    } else if constexpr (Described<T>) {
        if constexpr (constexpr int32_t w = constant_size_v<T>; w > 0) {
            return w;
        } else {
            int64_t size = 1;
            ForEachMember<T>([&](const auto& m) { size += SizeOf(m.Get(value)); });
            return detail::CheckedSize(size);
        }
    }
}

/// The write pass of one value with its declared type.
template <class T> void WriteValue(Writer& w, const T& value) {
    detail::CheckType<T>();
    if constexpr (is_optional_v<T>) {
        if (!value) w.WriteNull();
        else WriteValue(w, *value);
    } else if constexpr (HasCodec<T>) {
        Codec<T>::Write(w, value);
    } else if constexpr (std::is_enum_v<T>) {
        w.WriteEnum(value);
    } else if constexpr (is_primitive_v<T>) {
        w.Write(value);
    } else if constexpr (is_string_v<T>) {
        w.Write(std::u16string_view(value));
    } else if constexpr (is_sequence_v<T> || is_other_collection_v<T>) {
        detail::WriteSequence(w, value);
    } else if constexpr (is_map_v<T>) {
        if (value.size() > size_t(std::numeric_limits<int32_t>::max())) throw std::length_error("map too large");
        w.WriteHead(int32_t(value.size()));
        for (const auto& [k, v] : value) {
            WriteValue(w, k);
            WriteValue(w, v);
        }
    } else if constexpr (Described<T>) {
        w.WritePresence();
        ForEachMember<T>([&](const auto& m) {
            using M = typename std::remove_cvref_t<decltype(m)>::Type;
            static_assert(!is_other_collection_v<M>,
                          "a set, queue or stack has no encoding as a record member: "
                          "The type does not have PeltoSerialize attribute or custom importer/exporter");
            WriteValue(w, m.Get(value));
        });
    }
}

/// The read of one value with its declared type. Callers make sure the value does not start past
/// the end where that matters (a record tests before each member, a collection before each
/// element); an optional at the end reads as none.
template <class T> void ReadValue(Reader& r, T& out) {
    detail::CheckType<T>();
    if constexpr (is_optional_v<T>) {
        if (r.EndOfReader() || r.PeekByte() != 1) {
            if (!r.EndOfReader()) r.ReadByte();
            out.reset();
        } else {
            out.emplace();
            ReadValue(r, *out);
        }
    } else if constexpr (HasCodec<T>) {
        Codec<T>::Read(r, out);
    } else if constexpr (std::is_enum_v<T>) {
        r.ReadEnum(out);
    } else if constexpr (std::is_same_v<T, bool>) {
        out = r.ReadBool();
    } else if constexpr (std::is_same_v<T, Bool8>) {
        out = Bool8(r.ReadBool());
    } else if constexpr (is_primitive_v<T>) {
        out = r.Read<T>();
    } else if constexpr (is_string_v<T>) {
        if (detail::ExpectPresence(r, "a string")) r.ReadString(out);
    } else if constexpr (is_sequence_v<T>) {
        if (detail::ExpectPresence(r, "a list")) detail::ReadSequenceBody(r, out);
    } else if constexpr (is_map_v<T>) {
        if (detail::ExpectPresence(r, "a map")) detail::ReadMapBody(r, out);
    } else if constexpr (is_set_v<T> || is_queue_v<T>) {
        using E = typename std::conditional_t<is_set_v<T>, IsSet<T>, IsQueue<T>>::Element;
        if (!detail::ExpectPresence(r, "a collection")) return;
        std::vector<E> items;
        detail::ReadSequenceBody(r, items);
        out.clear();
        for (auto& e : items) {
            if constexpr (is_set_v<T>) out.insert(std::move(e));
            else out.push_back(std::move(e));
        }
    } else if constexpr (is_stack_v<T>) {
        using E = typename IsStack<T>::Element;
        if (!detail::ExpectPresence(r, "a stack")) return;
        std::vector<E> items;
        detail::ReadSequenceBody(r, items);
        // The first element of the bytes ends on top.
        out.Clear();
        for (auto it = items.rbegin(); it != items.rend(); ++it) out.Push(std::move(*it));
    } else if constexpr (Described<T>) {
        static_assert(std::is_default_constructible_v<T>, "No parameterless constructor defined for the type: it cannot be read");
        if (!detail::ExpectPresence(r, "a record")) return;
        out = T{};
        // Members whose bytes are missing at the end keep the values the constructor gave them.
        ForEachMemberWhile<T>([&](const auto& m) {
            if (r.EndOfReader()) return false;
            using D = std::remove_cvref_t<decltype(m)>;
            if constexpr (D::isProperty) {
                typename D::Type v{};
                ReadValue(r, v);
                m.Set(out, std::move(v));
            } else {
                ReadValue(r, out.*(m.ptr));
            }
            return true;
        });
    }
}

// Writer and Reader collection members.

template <class T> void Writer::Write(const std::vector<T>& list) { WriteValue(*this, list); }
template <class T> void Writer::Write(const std::optional<std::vector<T>>& list) { WriteValue(*this, list); }
template <class T> void Writer::Write(const Array<T>& array) { WriteValue(*this, array); }
template <class T> void Writer::Write(const std::optional<Array<T>>& array) { WriteValue(*this, array); }
template <class T> void Writer::Write(const HashSet<T>& set) { WriteValue(*this, set); }
template <class T> void Writer::Write(const Queue<T>& queue) { WriteValue(*this, queue); }
template <class T> void Writer::Write(const Stack<T>& stack) { WriteValue(*this, stack); }
template <class K, class V> void Writer::Write(const OrderedMap<K, V>& map) { WriteValue(*this, map); }
template <class K, class V> void Writer::Write(const std::optional<OrderedMap<K, V>>& map) { WriteValue(*this, map); }
template <class T> void Writer::WriteCommonVal(const T& value) { WriteValue(*this, value); }

template <class T> std::optional<Array<T>> Reader::ReadArray() { return ReadCommonVal<std::optional<Array<T>>>(); }
template <class T> std::optional<std::vector<T>> Reader::ReadList() { return ReadCommonVal<std::optional<std::vector<T>>>(); }
template <class T> std::optional<HashSet<T>> Reader::ReadHashSet() { return ReadCommonVal<std::optional<HashSet<T>>>(); }
template <class T> std::optional<Queue<T>> Reader::ReadQueue() { return ReadCommonVal<std::optional<Queue<T>>>(); }
template <class T> std::optional<Stack<T>> Reader::ReadStack() { return ReadCommonVal<std::optional<Stack<T>>>(); }
template <class K, class V> std::optional<OrderedMap<K, V>> Reader::ReadDictionary() {
    return ReadCommonVal<std::optional<OrderedMap<K, V>>>();
}
template <class T> T Reader::ReadCommonVal() {
    T value{};
    ReadValue(*this, value);
    return value;
}

/// Reads a value that may not start past the end into `out` (the generated codecs' member read).
template <class T> void ReadInto(Reader& r, T& out) { ReadValue(r, out); }

}  // namespace serialization
