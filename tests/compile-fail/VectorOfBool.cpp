// expect: std::vector<bool> is no list of bytes
#include "serializer/Serialization.h"
struct R { int32_t a = 0; int32_t b = 0; int32_t get() const { return a; } };
auto bytes = serialization::Serializer::Serialize(std::vector<bool>{true});
