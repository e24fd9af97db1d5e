// expect: two members of the record have the same Index
#include "serializer/Serialization.h"
struct R { int32_t a = 0; int32_t b = 0; int32_t get() const { return a; } };
template <> struct serialization::Record<R> {
    static constexpr SerializeMark mark{.includeAll = false};
    static constexpr std::string_view ns = "t", name = "R";
    static constexpr auto members = std::tuple{Field{"a", &R::a}.Member(1), Field{"b", &R::b}.Member(1)};
};
auto bytes = serialization::Serializer::Serialize(R{});
