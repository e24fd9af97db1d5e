#pragma once
// The serializer's fixed failure messages, for the run-time (untyped) path. The typed passes turn
// the same failures into compile-time errors.

#include <stdexcept>
#include <string>
#include <string_view>

namespace serialization {

/// An invalid-operation error.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
/// A null handed where a value is needed (a null-reference error).
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
/// A value of another type than the one expected (an invalid-cast error).
class InvalidCastError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
/// A duplicate key in a map being built (the map's argument error).
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
/// An operation the format does not support.
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

inline std::string MissingMarkMessage(std::string_view fullName) {
    return "The type " + std::string(fullName) + " does not have PeltoSerialize attribute or custom importer/exporter";
}
inline std::string PropertyMessage(std::string_view property, std::string_view fullName) {
    return "Cannot read or write property " + std::string(property) + " in " + std::string(fullName) +
           ", cannot Serialize or Deserialize this property";
}
inline std::string InvalidModelMessage(std::string_view name) { return "Invalid model for type " + std::string(name); }
inline std::string DuplicateKeyMessage(long key) {
    return "An item with the same key has already been added. Key: " + std::to_string(key);
}

}  // namespace serialization
