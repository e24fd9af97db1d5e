// expect: an optional number or enumeration \(Nullable\) has no encoding of its own
#include "serializer/Serialization.h"
struct R { int32_t a = 0; int32_t b = 0; int32_t get() const { return a; } };
auto bytes = serialization::Serializer::Serialize(std::optional<int32_t>(3));
