#pragma once
// The positional arguments of one event dispatch, read back by position and type. Integers and
// enumerations are kept as one integer kind, so a listener may read an enumeration that was sent
// as an int and the reverse. Anything a later listener must see changed (a list, an effect order)
// is sent as a pointer or a shared_ptr: every listener receives the same argument list.

#include "engine/core/Log.h"
#include "engine/scene/Math.h"

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace game {

class EventArg;

/// True for argument packs that are a single EventArg, which is copied rather than wrapped.
template <class... A>
concept SingleEventArg = sizeof...(A) == 1 && (std::is_same_v<std::remove_cvref_t<A>, EventArg> && ...);

class EventArg {
public:
    EventArg() = default;

    template <class... A>
        requires(!SingleEventArg<A...>)
    explicit EventArg(A&&... args) {
        mArgs.reserve(sizeof...(A));
        (mArgs.push_back(Store(std::forward<A>(args))), ...);
    }

    size_t Count() const { return mArgs.size(); }

    /// The argument at `index` as a T; T's default when there is none at that position, and a
    /// logged error with T's default when the argument is of another type.
    template <class T>
    T Get(int index) const {
        if (index < 0 || size_t(index) >= mArgs.size()) return T{};
        const Value& value = mArgs[size_t(index)];
        if constexpr (std::is_same_v<T, bool>) {
            if (auto* found = std::get_if<bool>(&value)) return *found;
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            if (auto* found = std::get_if<int64_t>(&value)) return static_cast<T>(*found);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (auto* found = std::get_if<double>(&value)) return static_cast<T>(*found);
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, eng::Vec3>) {
            if (auto* found = std::get_if<T>(&value)) return *found;
        } else {
            if (auto* any = std::get_if<std::any>(&value))
                if (auto* found = std::any_cast<T>(any)) return *found;
        }
        ReportMismatch(index, typeid(T).name());
        return T{};
    }

private:
    // The common kinds are held without a heap allocation; any other object goes into std::any.
    using Value = std::variant<bool, int64_t, double, std::string, eng::Vec3, std::any>;

    template <class A>
    static Value Store(A&& arg) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, bool>) return Value(std::in_place_type<bool>, arg);
        else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return Value(std::in_place_type<int64_t>, int64_t(arg));
        else if constexpr (std::is_floating_point_v<D>) return Value(std::in_place_type<double>, double(arg));
        else if constexpr (std::is_convertible_v<A, std::string_view> && !std::is_same_v<D, std::nullptr_t>)
            return Value(std::in_place_type<std::string>, std::string_view(arg));
        else if constexpr (std::is_same_v<D, eng::Vec3>) return Value(std::in_place_type<eng::Vec3>, arg);
        else return Value(std::in_place_type<std::any>, std::forward<A>(arg));
    }

    void ReportMismatch(int index, const char* wanted) const;

    std::vector<Value> mArgs;
};

}  // namespace game
