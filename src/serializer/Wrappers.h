#pragma once
// The primitive wrappers: stateless objects that write, read and size the values of
// one type, found in the registry WrapperManifest by type. Fifteen element kinds, each with a
// value, an array and a list wrapper: 45 in all. They are thin: each forwards to the typed passes,
// so a wrapper and the typed path give the same bytes. Generated helpers derive from
// the same base.
//
// The typed operations take the nullable form where the value may be absent: the string
// wrapper works on std::optional<std::u16string>, the int list wrapper on
// std::optional<std::vector<int32_t>>. The untyped operations take a std::any that holds the
// plain value, or nothing for null.

#include "serializer/Codec.h"
#include "serializer/Errors.h"
#include "serializer/TypeInfo.h"

#include <any>
#include <string_view>
#include <vector>

namespace serialization {

class IPeltoWrapper {
public:
    virtual ~IPeltoWrapper() = default;
    virtual std::string_view Name() const = 0;
    /// The type the wrapper is registered under.
    virtual const TypeInfo& Type() const = 0;
    // Slots 4 to 6: the untyped operations.
    virtual void SerializeBoxed(const std::any& value, Writer& writer) const = 0;
    virtual std::any DeserializeBoxed(Reader& reader) const = 0;
    virtual int32_t GetSizeBoxed(const std::any& value) const = 0;
};

template <class T>
class PeltoWrapperBase : public IPeltoWrapper {
public:
    /// The plain type held in an untyped value (the optional's inner type for references).
    using Plain = typename PlainOf<T>::type;

    // Slots 1 to 3.
    virtual void Serialize(const T& value, Writer& writer) const = 0;
    virtual T Deserialize(Reader& reader) const = 0;
    virtual int32_t GetSize(const T& value) const = 0;

    const TypeInfo& Type() const override { return TypeOf<Plain>(); }

    void SerializeBoxed(const std::any& value, Writer& writer) const override { Serialize(Unbox(value), writer); }
    std::any DeserializeBoxed(Reader& reader) const override {
        T value = Deserialize(reader);
        if constexpr (is_optional_v<T>) {
            if (!value) return {};
            return std::any(std::move(*value));
        } else {
            return std::any(std::move(value));
        }
    }
    int32_t GetSizeBoxed(const std::any& value) const override { return GetSize(Unbox(value)); }

private:
    static T Unbox(const std::any& value) {
        if (!value.has_value()) {
            if constexpr (is_optional_v<T>) return T{};
            else throw NullReferenceError("Object reference not set to an instance of an object");
        }
        return detail::Unbox<Plain>(value);
    }
};

/// The value wrapper of a fixed-size kind: the value at its width; at the end of the data 0.
template <Primitive E>
class ValueWrapper final : public PeltoWrapperBase<E> {
public:
    explicit ValueWrapper(std::string_view name) : name(name) {}
    std::string_view Name() const override { return name; }
    void Serialize(const E& value, Writer& writer) const override { writer.Write(value); }
    E Deserialize(Reader& reader) const override { return reader.ReadCommonVal<E>(); }
    int32_t GetSize(const E&) const override { return PrimitiveTraits<E>::width; }

private:
    std::string_view name;
};

/// The string wrapper and the array and list wrappers: the typed passes on the nullable form.
template <class T>
class NullableWrapper final : public PeltoWrapperBase<std::optional<T>> {
public:
    explicit NullableWrapper(std::string_view name) : name(name) {}
    std::string_view Name() const override { return name; }
    void Serialize(const std::optional<T>& value, Writer& writer) const override { WriteValue(writer, value); }
    std::optional<T> Deserialize(Reader& reader) const override { return reader.ReadCommonVal<std::optional<T>>(); }
    int32_t GetSize(const std::optional<T>& value) const override { return SizeOf(value); }

private:
    std::string_view name;
};

template <class E> using ArrWrapper = NullableWrapper<Array<E>>;
template <class E> using ListWrapper = NullableWrapper<std::vector<E>>;
using StringWrapper = NullableWrapper<std::u16string>;
using NullableString = std::optional<std::u16string>;

class WrapperManifest {
public:
    /// The registered wrapper of the type, or nullptr.
    static IPeltoWrapper* TryGetWrapper(const TypeInfo& type);
    /// Registers a wrapper under its type, replacing an earlier entry.
    static void AddWrapper(const TypeInfo& type, IPeltoWrapper* wrapper);
    /// The 45 built-in wrappers in registration order: per kind its value, array and list wrapper.
    static const std::vector<IPeltoWrapper*>& BuiltIn();
};

}  // namespace serialization
