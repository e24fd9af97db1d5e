#pragma once
// The collection kinds of the format. A list is std::vector; an array is Array<T>, a vector whose
// length is fixed when it is made; a map is an insertion-ordered map (never std::map or
// std::unordered_map: the bytes follow the map's own order); sets, queues and stacks have no
// encoding as record members but can be written whole through the collection entry points.
// A member that may be null is std::optional of the collection; a plain member is never null.

#include "serializer/Primitives.h"
#include "serializer/UncheckedStack.h"

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>
#include <vector>

namespace serialization {

template <class K, class V> using OrderedMap = tsl::ordered_map<K, V>;
template <class T> using HashSet = tsl::ordered_set<T>;
template <class T> using Queue = std::deque<T>;
template <class T> using Stack = UncheckedStack<T>;

/// A fixed-length array (the format's T[]): same bytes as a list, its own entry points.
template <class T>
class Array {
public:
    Array() = default;
    explicit Array(size_t length) : items(length) {}
    Array(std::initializer_list<T> values) : items(values) {}
    explicit Array(std::vector<T> values) : items(std::move(values)) {}

    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    T* data() { return items.data(); }
    const T* data() const { return items.data(); }
    T& operator[](size_t i) { return items[i]; }
    const T& operator[](size_t i) const { return items[i]; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    const std::vector<T>& Vector() const { return items; }
    friend bool operator==(const Array&, const Array&) = default;

private:
    std::vector<T> items;
};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Inner = T; };
template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<std::vector<T>> : std::true_type { using Element = T; };
template <class T> struct IsArray : std::false_type {};
template <class T> struct IsArray<Array<T>> : std::true_type { using Element = T; };
template <class T> struct IsMap : std::false_type {};
template <class K, class V> struct IsMap<tsl::ordered_map<K, V>> : std::true_type { using Key = K; using Value = V; };
template <class T> struct IsSet : std::false_type {};
template <class T> struct IsSet<tsl::ordered_set<T>> : std::true_type { using Element = T; };
template <class T> struct IsQueue : std::false_type {};
template <class T> struct IsQueue<std::deque<T>> : std::true_type { using Element = T; };
template <class T> struct IsStack : std::false_type {};
template <class T> struct IsStack<UncheckedStack<T>> : std::true_type { using Element = T; };

template <class T> struct PlainOf { using type = T; };
template <class T> struct PlainOf<std::optional<T>> { using type = T; };

template <class T> inline constexpr bool is_optional_v = IsOptional<T>::value;
template <class T> inline constexpr bool is_list_v = IsList<T>::value;
template <class T> inline constexpr bool is_array_v = IsArray<T>::value;
template <class T> inline constexpr bool is_map_v = IsMap<T>::value;
template <class T> inline constexpr bool is_set_v = IsSet<T>::value;
template <class T> inline constexpr bool is_queue_v = IsQueue<T>::value;
template <class T> inline constexpr bool is_stack_v = IsStack<T>::value;
template <class T> inline constexpr bool is_string_v = std::is_same_v<T, std::u16string>;
/// Lists and arrays: a count, then the elements.
template <class T> inline constexpr bool is_sequence_v = is_list_v<T> || is_array_v<T>;
/// Written whole only through the collection entry points.
template <class T> inline constexpr bool is_other_collection_v = is_set_v<T> || is_queue_v<T> || is_stack_v<T>;

template <class T> inline constexpr bool always_false_v = false;

/// A list of bools is std::vector<Bool8>: std::vector<bool> is no list of bytes.
template <class T> inline constexpr bool is_bit_vector_v = std::is_same_v<T, std::vector<bool>>;

}  // namespace serialization
