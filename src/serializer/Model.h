#pragma once
// The type model computed at compile time from a Record<T> description, with the selection and
// order rules of the format: under IncludeAll the fields not ignored in declaration order, then
// the read-write properties not ignored; otherwise the members with exactly one PeltoMember mark,
// in the order of their Index. Duplicate indices and getter-only properties under IncludeAll false
// are model errors, and the typed passes refuse such records at compile time.

#include "serializer/Containers.h"
#include "serializer/Marks.h"
#include "serializer/Primitives.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace serialization {

enum class ModelError {
    None,
    NotMarked,          // no Record<T>, or a mark only inherited from a base
    DuplicateIndex,     // two PeltoMember marks with the same Index under IncludeAll false
    GetterOnlyProperty, // a property that cannot be read and written under IncludeAll false
};

namespace detail {

template <class T> struct ModelPlan {
    static constexpr auto& members = Record<T>::members;
    static constexpr size_t N = std::tuple_size_v<std::remove_cvref_t<decltype(Record<T>::members)>>;

    struct Result {
        std::array<size_t, N + 1> order{};  // positions in `members`, in model order
        size_t count = 0;
        ModelError error = ModelError::None;
        size_t errorAt = 0;
    };

    static constexpr Result Compute() {
        Result r;
        if (!Record<T>::mark.own) { r.error = ModelError::NotMarked; return r; }
        if (Record<T>::mark.includeAll) {
            // Keys 1, 2, 3...: fields first, then read-write properties, each in declaration order.
            for (int pass = 0; pass < 2; ++pass) {
                size_t pos = 0;
                std::apply([&](const auto&... m) {
                    ([&] {
                        const bool property = std::remove_cvref_t<decltype(m)>::isProperty;
                        if (property == (pass == 1) && !m.ignore && (!property || m.CanReadWrite()))
                            r.order[r.count++] = pos;
                        ++pos;
                    }(), ...);
                }, members);
            }
            return r;
        }
        std::array<uint32_t, N + 1> keys{};
        for (int pass = 0; pass < 2; ++pass) {
            size_t pos = 0;
            std::apply([&](const auto&... m) {
                ([&] {
                    const bool property = std::remove_cvref_t<decltype(m)>::isProperty;
                    if (property == (pass == 1)) {
                        if (property && !m.CanReadWrite() && r.error == ModelError::None) {
                            r.error = ModelError::GetterOnlyProperty;
                            r.errorAt = pos;
                        } else if (m.memberMarks == 1) {
                            for (size_t i = 0; i < r.count; ++i)
                                if (keys[i] == m.index && r.error == ModelError::None) {
                                    r.error = ModelError::DuplicateIndex;
                                    r.errorAt = pos;
                                }
                            keys[r.count] = m.index;
                            r.order[r.count++] = pos;
                        }
                    }
                    ++pos;
                }(), ...);
            }, members);
        }
        // Ascending key order (insertion sort keeps it constexpr).
        for (size_t i = 1; i < r.count; ++i)
            for (size_t j = i; j > 0 && keys[j - 1] > keys[j]; --j) {
                std::swap(keys[j - 1], keys[j]);
                std::swap(r.order[j - 1], r.order[j]);
            }
        return r;
    }

    static constexpr Result result = Compute();
};

}  // namespace detail

template <class T> constexpr ModelError model_error() {
    if constexpr (!Described<T>) return ModelError::NotMarked;
    else return detail::ModelPlan<T>::result.error;
}
template <class T> inline constexpr ModelError model_error_v = model_error<T>();

/// Number of members in the model; a marked record with none has an invalid model.
template <Described T> inline constexpr size_t model_size_v = detail::ModelPlan<T>::result.count;
template <Described T> inline constexpr bool model_valid_v = model_size_v<T> > 0;

/// Calls f(descriptor) for each member in model order.
template <Described T, class F>
constexpr void ForEachMember(F&& f) {
    constexpr auto& plan = detail::ModelPlan<T>::result;
    [&]<size_t... I>(std::index_sequence<I...>) {
        (f(std::get<plan.order[I]>(Record<T>::members)), ...);
    }(std::make_index_sequence<plan.count>{});
}

/// Calls f(descriptor) for each member in model order while it returns true; false if stopped.
template <Described T, class F>
constexpr bool ForEachMemberWhile(F&& f) {
    constexpr auto& plan = detail::ModelPlan<T>::result;
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return (f(std::get<plan.order[I]>(Record<T>::members)) && ...);
    }(std::make_index_sequence<plan.count>{});
}

/// The member names in model order.
template <Described T>
constexpr std::array<std::string_view, model_size_v<T>> MemberNames() {
    std::array<std::string_view, model_size_v<T>> names{};
    size_t i = 0;
    ForEachMember<T>([&](const auto& m) { names[i++] = m.name; });
    return names;
}

/// FixedSizeCache at compile time: the width of a primitive, or of a record whose
/// members all have fixed declared types (1 + their widths); 0 for anything else. Enumerations
/// never count, nor does a record with an enumeration member.
template <class T> constexpr int32_t FixedSize() {
    if constexpr (is_primitive_v<T>) return PrimitiveTraits<T>::width;
    else if constexpr (Described<T>) {
        if constexpr (model_error_v<T> != ModelError::None) return 0;
        else {
            int32_t size = 1;
            bool fixed = true;
            ForEachMember<T>([&](const auto& m) {
                using M = typename std::remove_cvref_t<decltype(m)>::Type;
                constexpr int32_t w = FixedSize<M>();
                if (w == 0) fixed = false;
                size += w;
            });
            return fixed ? size : 0;
        }
    } else return 0;
}
template <class T> inline constexpr int32_t fixed_size_v = FixedSize<T>();

/// The width of values whose size never varies, enumerations included (used for sizing only).
template <class T> constexpr int32_t ConstantSize() {
    if constexpr (std::is_enum_v<T>) return int32_t(sizeof(T));
    else if constexpr (is_primitive_v<T>) return PrimitiveTraits<T>::width;
    else if constexpr (Described<T> && !HasCodec<T>) {
        if constexpr (model_error_v<T> != ModelError::None) return 0;
        else {
            int32_t size = 1;
            bool fixed = true;
            ForEachMember<T>([&](const auto& m) {
                using M = typename std::remove_cvref_t<decltype(m)>::Type;
                constexpr int32_t w = ConstantSize<M>();
                if (w == 0) fixed = false;
                size += w;
            });
            return fixed ? size : 0;
        }
    } else return 0;
}
template <class T> inline constexpr int32_t constant_size_v = ConstantSize<T>();

/// The fewest bytes one element of T can take in a collection (for bounding counts).
template <class T> constexpr int32_t MinimumSize() {
    if constexpr (constexpr int32_t w = ConstantSize<T>(); w > 0) return w;
    else return 1;
}

template <class T> std::string FullName() {
    if constexpr (Described<T>) {
        std::string ns(Record<T>::ns);
        return ns.empty() ? std::string(Record<T>::name) : ns + "::" + std::string(Record<T>::name);
    } else return "?";
}

}  // namespace serialization
