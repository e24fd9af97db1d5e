/*
 * Turns type descriptions into ordered member models and caches them per type, next to tables of
 * helpers, unmanaged flags and fixed widths. GetModel looks in the cache and has CreateModel build
 * what is absent. All tables share one mutex that is not recursive, so a function must release it
 * before calling another one that locks.
 */
#include "serializer/TypeModel.h"

#include "serializer/Wrappers.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace serialization {
namespace {

struct Tables {
    std::mutex lock;  // stands for _createLock; the other tables are guarded by it too
    // Models are held by pointer so that references handed out stay valid when the map rehashes.
    std::unordered_map<std::type_index, std::unique_ptr<TypeModelData>> models;
    std::unordered_map<std::type_index, IPeltoWrapper*> generated;
    std::unordered_map<std::type_index, bool> unmanaged;
    std::unordered_map<std::type_index, int32_t> fixedSizes;
    bool fixedFilled = false;
};

Tables& T() {
    static Tables tables;
    return tables;
}

// The caller must hold the lock. The flag makes the fill run once until a reset clears it.
void FillFixed(Tables& t) {
    if (t.fixedFilled) return;
    t.fixedFilled = true;
    for (const TypeInfo* info :
         {&TypeOf<bool>(), &TypeOf<uint8_t>(), &TypeOf<int8_t>(), &TypeOf<char16_t>(), &TypeOf<int16_t>(),
          &TypeOf<uint16_t>(), &TypeOf<int32_t>(), &TypeOf<uint32_t>(), &TypeOf<int64_t>(), &TypeOf<uint64_t>(),
          &TypeOf<float>(), &TypeOf<double>(), &TypeOf<Decimal>(), &TypeOf<DateTime>(), &TypeOf<Bool8>()})
        t.fixedSizes[info->id] = info->width;
}

}  // namespace

// Returns null only for a described type with its own mark and no model yet, which tells the
// caller to build one. For other types without an entry it stores an empty model and then throws,
// so a later lookup finds that entry and returns it.
const TypeModelData* TypeModel::TryGetModel(const TypeInfo& type) {
    Tables& t = T();
    std::unique_lock lock(t.lock);
    if (auto it = t.models.find(type.id); it != t.models.end()) return it->second.get();
    if (type.described && type.mark.own) return nullptr;
    t.models[type.id] = std::make_unique<TypeModelData>();
    throw InvalidOperationError(MissingMarkMessage(type.FullName()));
}

const TypeModelData& TypeModel::CreateModel(const TypeInfo& type) {
    if (const TypeModelData* found = TryGetModel(type)) return *found;
    Tables& t = T();
    std::unique_lock lock(t.lock);
    // TryGetModel released the lock on return, so another thread may have stored the model in
    // between; that one is kept, since references to it may already be in use.
    if (auto it = t.models.find(type.id); it != t.models.end()) return *it->second;

    auto model = std::make_unique<TypeModelData>();
    model->Valid = true;
    model->IncludeAll = type.mark.includeAll;
    // The ordered map sorts members by key and exposes duplicates. An error thrown while filling
    // it leaves nothing cached, so the next call builds again and fails the same way.
    std::map<uint16_t, MemberInfo> byKey;
    uint16_t counter = 0;
    const auto add = [&](uint16_t key, const MemberDescriptor& m) {
        if (!byKey.emplace(key, MemberInfo{m.name, &m.type(), m.isProperty, key, m.position}).second)
            throw ArgumentError(DuplicateKeyMessage(key));
    };
    // Fields come first, then properties, each in declaration order. With IncludeAll, members
    // declared as property P, field a, field b get the keys a = 1, b = 2, P = 3; skipped members
    // use up no number. Reordering or inserting members therefore shifts these keys.
    for (int pass = 0; pass < 2; ++pass) {
        for (const MemberDescriptor& m : type.members) {
            if (m.isProperty != (pass == 1)) continue;
            if (model->IncludeAll) {
                if (m.ignore || (m.isProperty && !m.canReadWrite)) continue;
                add(++counter, m);
            } else {
                // Without IncludeAll, a property that cannot be both read and written is an error
                // even when it is unmarked.
                if (m.isProperty && !m.canReadWrite) throw InvalidOperationError(PropertyMessage(m.name, type.FullName()));
                if (m.memberMarks == 1) add(m.index, m);
            }
        }
    }
    for (auto& [key, member] : byKey) model->Members.push_back(member);
    // A model without members is still cached, but marked invalid.
    if (model->Members.empty()) model->Valid = false;
    const TypeModelData& stored = *model;
    t.models[type.id] = std::move(model);
    return stored;
}

const TypeModelData& TypeModel::GetModel(const TypeInfo& type) {
    if (const TypeModelData* found = TryGetModel(type)) return *found;
    return CreateModel(type);
}

TypeCode TypeModel::GetTypeCode(const TypeInfo& type) {
    switch (type.kind) {
        case TypeKind::Primitive:
        case TypeKind::Enum:
        case TypeKind::String: return type.code;
        default: return TypeCode::Object;
    }
}

bool TypeModel::IsEnum(const TypeInfo& type) { return type.kind == TypeKind::Enum; }

// Primitives and enumerations qualify, and so does a value-type record whose described members all
// do, ignored ones included. A record with no members counts as unmanaged; strings and collections
// do not.
bool TypeModel::IsUnmanaged(const TypeInfo& type) {
    if (type.kind == TypeKind::Primitive || type.kind == TypeKind::Enum) return true;
    if (!type.isValueType || type.kind != TypeKind::Record) return false;
    {
        std::unique_lock lock(T().lock);
        if (auto it = T().unmanaged.find(type.id); it != T().unmanaged.end()) return it->second;
    }
    bool all = true;
    // Runs without the lock because the recursive call takes it. Two threads may both compute the
    // answer, but they store the same one.
    for (const MemberDescriptor& m : type.members) all = all && IsUnmanaged(m.type());
    std::unique_lock lock(T().lock);
    T().unmanaged[type.id] = all;
    return all;
}

IPeltoWrapper* TypeModel::TryGetWrapper(const TypeInfo& type) {
    std::unique_lock lock(T().lock);
    auto it = T().generated.find(type.id);
    return it == T().generated.end() ? nullptr : it->second;
}

// Replaces any earlier helper for the type. The table keeps the bare pointer and never deletes it,
// so the helper must outlive its use here.
void TypeModel::RegisterGeneratedHelper(const TypeInfo& type, IPeltoWrapper* helper) {
    std::unique_lock lock(T().lock);
    T().generated[type.id] = helper;
}

// Drops only the models, which invalidates every reference handed out earlier; helpers and
// unmanaged flags remain.
void TypeModel::ResetForTests() {
    std::unique_lock lock(T().lock);
    T().models.clear();
}

std::optional<int32_t> FixedSizeCache::TryGet(const TypeInfo& type) {
    Tables& t = T();
    std::unique_lock lock(t.lock);
    FillFixed(t);
    auto it = t.fixedSizes.find(type.id);
    if (it == t.fixedSizes.end()) return std::nullopt;
    return it->second;
}

void FixedSizeCache::Add(const TypeInfo& type, int32_t width) {
    Tables& t = T();
    std::unique_lock lock(t.lock);
    // Filling first keeps a later fill from overwriting a width added here for a built-in type.
    FillFixed(t);
    t.fixedSizes[type.id] = width;
}

void FixedSizeCache::ResetForTests() {
    Tables& t = T();
    std::unique_lock lock(t.lock);
    t.fixedSizes.clear();
    // Clearing the flag lets the next TryGet or Add restore the built-in widths; added ones are
    // gone.
    t.fixedFilled = false;
}

}  // namespace serialization
