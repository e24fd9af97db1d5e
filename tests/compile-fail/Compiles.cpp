// The control: the same headers and a sound record compile.
#include "serializer/Serialization.h"
struct R { int32_t a = 0; int32_t b = 0; int32_t get() const { return a; } };
template <> struct serialization::Record<R> {
    static constexpr SerializeMark mark{};
    static constexpr std::string_view ns = "t", name = "R";
    static constexpr auto members = std::tuple{Field{"a", &R::a}, Field{"b", &R::b}};
};
static_assert(serialization::fixed_size_v<R> == 9);
auto bytes = serialization::Serializer::Serialize(R{});
