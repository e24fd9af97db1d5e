// expect: a set, queue or stack has no encoding as a record member
#include "serializer/Serialization.h"
struct R { int32_t a = 0; int32_t b = 0; int32_t get() const { return a; } };
struct S { serialization::HashSet<int32_t> set; };
template <> struct serialization::Record<S> {
    static constexpr SerializeMark mark{};
    static constexpr std::string_view ns = "t", name = "S";
    static constexpr auto members = std::tuple{Field{"set", &S::set}};
};
auto bytes = serialization::Serializer::Serialize(S{});
