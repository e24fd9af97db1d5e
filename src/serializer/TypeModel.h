#pragma once
// TypeModel, the run-time side: for each record type the members the format takes,
// in model order, built once from the type's description and kept for the life of the process,
// with the fixed failure messages. The shared per-type tables live here too: type codes, the
// enumeration test, the unmanaged test of the code generator, generated helpers, and the
// FixedSizeCache of the size pass.

#include "serializer/TypeInfo.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace serialization {

class IPeltoWrapper;

struct MemberInfo {
    std::string_view name;
    const TypeInfo* type = nullptr;  // the declared type
    bool isProperty = false;
    uint16_t key = 0;
    size_t position = 0;  // in Record<T>::members
};

struct TypeModelData {
    std::vector<MemberInfo> Members;
    bool Valid = false;
    bool IncludeAll = false;
};

class TypeModel {
public:
    static constexpr std::string_view HelperName = "PeltoSerializationHelper";

    /// The cached model (valid or not), or nullptr for a marked type not modelled yet. An
    /// unmarked type (or one whose mark is only inherited) fails the first time with the
    /// missing-mark message and leaves an invalid model, which later calls return.
    static const TypeModelData* TryGetModel(const TypeInfo& type);
    /// Builds and caches the model; a duplicate Index or a getter-only property under
    /// IncludeAll false fails and stores nothing.
    static const TypeModelData& CreateModel(const TypeInfo& type);
    /// TryGetModel, then CreateModel when there is none yet.
    static const TypeModelData& GetModel(const TypeInfo& type);

    static TypeCode GetTypeCode(const TypeInfo& type);
    static bool IsEnum(const TypeInfo& type);
    /// Whether a value of the type holds no references: primitives, enumerations, and value-type
    /// records whose members are all unmanaged.
    static bool IsUnmanaged(const TypeInfo& type);

    /// The generated helper of the type, or nullptr.
    static IPeltoWrapper* TryGetWrapper(const TypeInfo& type);
    /// What a generated codec file does when it is linked in: makes its helper known.
    static void RegisterGeneratedHelper(const TypeInfo& type, IPeltoWrapper* helper);

    /// Forgets every model (tests of the first-time failures).
    static void ResetForTests();
};

/// The size pass's table of fixed widths: the primitives from the start, and each record whose
/// members all have declared types in the table, the first time one of its values is sized.
class FixedSizeCache {
public:
    static std::optional<int32_t> TryGet(const TypeInfo& type);
    static void Add(const TypeInfo& type, int32_t width);
    static bool Contains(const TypeInfo& type) { return TryGet(type).has_value(); }
    static void ResetForTests();
};

}  // namespace serialization
