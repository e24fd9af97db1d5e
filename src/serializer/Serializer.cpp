/*
 * Sizes, writes and reads values held in std::any, guided by a TypeInfo found through a
 * process-wide registry. Writing a lone value looks up its own type, measures it, allocates
 * exactly that many bytes and fills them, so the sizing and writing paths must agree. Each path
 * tries the special cases first (wrappers, enumerations, helpers from TypeModel) and falls back on
 * the functions stored in the TypeInfo. The untyped collection writes at the end call back into
 * the same path for each element that is not null.
 */
#include "serializer/Serializer.h"

#include "serializer/TypeModel.h"
#include "serializer/Wrappers.h"

#include <mutex>
#include <unordered_map>

namespace serialization {
namespace detail {
namespace {

// Each TypeInfo sits behind its own unique_ptr, so references handed out stay valid when the map
// rehashes. Nothing here erases an entry, which is why they may be used after the lock is
// released.
struct TypeRegistry {
    std::mutex lock;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> types;
};

TypeRegistry& Registry() {
    static TypeRegistry registry;
    return registry;
}

}  // namespace

// The first registration of an id wins: a later one is dropped and its caller gets the stored
// TypeInfo. info is moved from only after its id has served as the key.
const TypeInfo& RegisterType(TypeInfo info) {
    TypeRegistry& r = Registry();
    std::lock_guard lock(r.lock);
    auto [it, added] = r.types.try_emplace(info.id, nullptr);
    if (added) it->second = std::make_unique<TypeInfo>(std::move(info));
    return *it->second;
}

}  // namespace detail

const TypeInfo* FindType(std::type_index id) {
    auto& r = detail::Registry();
    std::lock_guard lock(r.lock);
    auto it = r.types.find(id);
    return it == r.types.end() ? nullptr : it->second.get();
}

// Callers test for an empty value first, since an empty std::any has no registered type of its own
// to find and would end in the exception.
const TypeInfo& OwnTypeOf(const std::any& value) {
    if (const TypeInfo* info = FindType(value.type())) return *info;
    // The built-in kinds are known from the start: making the wrappers registers their types.
    (void)WrapperManifest::BuiltIn();
    (void)TypeOf<std::u16string>();
    if (const TypeInfo* info = FindType(value.type())) return *info;
    throw InvalidOperationError(MissingMarkMessage(value.type().name()));
}

namespace {

// A helper found through TypeModel is also added to the manifest, where Serialize and
// DeserializeCore look first.
IPeltoWrapper* WrapperOrHelper(const TypeInfo& type) {
    if (IPeltoWrapper* w = WrapperManifest::TryGetWrapper(type)) return w;
    if (IPeltoWrapper* helper = TypeModel::TryGetWrapper(type)) {
        WrapperManifest::AddWrapper(type, helper);
        return helper;
    }
    return nullptr;
}

/// A record's model must be valid to size or write it; an unmarked type fails the first time.
void CheckRecordModel(const TypeInfo& type) {
    if (type.kind != TypeKind::Record && type.kind != TypeKind::Other) return;
    if (type.hasCodec) return;
    // Valid is tested only on a model that already exists; a missing one is left to CreateModel.
    // An invalid model is let through when the type is both described and marked itself.
    const TypeModelData* model = TypeModel::TryGetModel(type);
    if (!model) model = &TypeModel::CreateModel(type);
    else if (!model->Valid && !(type.described && type.mark.own))
        throw InvalidOperationError(InvalidModelMessage(type.name));
}

}  // namespace

int32_t Serializer::GetSize(const TypeInfo& declared, const std::any& value) {
    const TypeInfo* type = &declared;
    // Null comes before the width cache: it takes the single null byte whatever the type's width.
    if (!value.has_value()) return 1;
    if (auto width = FixedSizeCache::TryGet(*type)) return *width;
    if (type->kind == TypeKind::Enum) return type->width;
    if (IPeltoWrapper* w = WrapperOrHelper(*type)) return w->GetSizeBoxed(value);
    if (type->kind == TypeKind::Record || type->kind == TypeKind::Other) {
        CheckRecordModel(*type);
        const int32_t size = type->size(value);
        const TypeModelData& model = TypeModel::GetModel(*type);
        // The measured size is cached for the whole type only if every member type is itself in
        // the cache. One variable member, such as a string, keeps the record out, as its size then
        // differs from value to value. A record without members counts as fixed.
        bool allFixed = true;
        for (const MemberInfo& m : model.Members) allFixed = allFixed && FixedSizeCache::Contains(*m.type);
        if (allFixed) FixedSizeCache::Add(*type, size);
        return size;
    }
    return type->size(value);
}

// Returns the position after the last byte written, not a length. An enumeration can be taken over
// by a wrapper in the manifest, but it is written before TypeModel is asked for a helper.
int32_t Serializer::Serialize(const TypeInfo& declared, const std::any& value, std::span<uint8_t> buffer, int32_t pos) {
    Writer writer(buffer, pos);
    if (!value.has_value()) {
        writer.WriteNull();
        return writer.Position;
    }
    if (IPeltoWrapper* w = WrapperManifest::TryGetWrapper(declared)) {
        w->SerializeBoxed(value, writer);
        return writer.Position;
    }
    if (declared.kind == TypeKind::Enum) {
        writer.WriteEnum(value);
        return writer.Position;
    }
    if (IPeltoWrapper* helper = WrapperOrHelper(declared)) {
        helper->SerializeBoxed(value, writer);
        return writer.Position;
    }
    CheckRecordModel(declared);
    declared.write(writer, value);
    return writer.Position;
}

std::vector<uint8_t> Serializer::Serialize(const std::any& value) {
    if (!value.has_value()) return {0};
    const TypeInfo& own = OwnTypeOf(value);
    const int32_t size = GetSize(own, value);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size == 0) return bytes;
    Serialize(own, value, bytes, 0);
    return bytes;
}

// Starts at position 0, so the returned end position is also the number of bytes written.
int32_t Serializer::Serialize(std::span<uint8_t> buffer, const std::any& value) {
    if (!value.has_value()) {
        Writer writer(buffer);
        writer.WriteNull();
        return 1;
    }
    return Serialize(OwnTypeOf(value), value, buffer, 0);
}

// Arrays and lists consult only the manifest, never the TypeModel helpers. An empty std::any means
// null or no data; damage is recorded in the reader, so the caller has to check there.
std::any Deserializer::DeserializeCore(const TypeInfo& type, Reader& reader) {
    switch (type.kind) {
        case TypeKind::Array:
        case TypeKind::List:
            if (IPeltoWrapper* w = WrapperManifest::TryGetWrapper(type)) return w->DeserializeBoxed(reader);
            return type.read(reader);
        case TypeKind::Map: return type.read(reader);  // no wrapper is consulted for a map
        default: break;
    }
    if (IPeltoWrapper* w = WrapperManifest::TryGetWrapper(type)) return w->DeserializeBoxed(reader);
    if (type.kind == TypeKind::Enum) return type.read(reader);
    if (IPeltoWrapper* helper = TypeModel::TryGetWrapper(type)) {
        WrapperManifest::AddWrapper(type, helper);
        return helper->DeserializeBoxed(reader);
    }
    if (type.kind == TypeKind::Record || type.kind == TypeKind::Other) {
        if (reader.EndOfReader()) return {};
        // The presence byte is only peeked at, because type.read needs to see it too. Any value
        // but 1 is consumed and gives an empty result without damage.
        if (reader.PeekByte() != 1) {
            reader.ReadByte();
            return {};
        }
        const TypeModelData* model = TypeModel::TryGetModel(type);
        // With an invalid model only the presence byte is consumed and a fresh object from make is
        // returned; its member bytes stay unread.
        if (model && !model->Valid && type.make) {
            reader.ReadByte();
            return type.make();
        }
    }
    return type.read(reader);
}

ReadResult<std::any> Deserializer::Deserialize(const TypeInfo& type, std::span<const uint8_t> data) {
    PooledObject<Reader> reader;
    reader->Init(data);
    ReadResult<std::any> result;
    result.value = DeserializeCore(type, *reader);
    result.consumed = reader->Position();
    // Damage decides the status whatever value holds. Fail has moved the reader to the end by
    // then, so consumed is the full input length and only position tells where the trouble began.
    if (reader->Damaged()) {
        result.status = ReadStatus::Damaged;
        result.reason = reader->DamageReason();
        result.position = reader->DamagePosition();
    } else {
        result.status = result.value.has_value() ? ReadStatus::Ok : ReadStatus::NoRecord;
    }
    return result;
}

// The untyped writes of the Writer.

void Writer::WriteEnum(TypeCode code, uint64_t value) {
    // Signed and unsigned codes share a case because narrowing keeps the low bytes: -2 goes out as
    // FE for SByte, and ReadEnum extends it back to -2.
    switch (code) {
        case TypeCode::SByte:
        case TypeCode::Byte: WriteRaw(uint8_t(value)); break;
        case TypeCode::Int16:
        case TypeCode::UInt16: WriteRaw(uint16_t(value)); break;
        case TypeCode::Int32:
        case TypeCode::UInt32: WriteRaw(uint32_t(value)); break;
        case TypeCode::Int64:
        case TypeCode::UInt64: WriteRaw(value); break;
        default: break;
    }
}

void Writer::WriteEnum(const std::any& value) {
    if (!value.has_value()) return;
    const TypeInfo& type = OwnTypeOf(value);
    if (type.kind != TypeKind::Enum) return;
    // The typed write of the enumeration's own type writes it at its width.
    type.write(*this, value);
}

void Writer::WriteCommonVal(const TypeInfo& type, const std::any& value) {
    // Serialize works through a Writer of its own on the same buffer, so its end position must be
    // taken over or the next write would overwrite these bytes.
    Position = Serializer::Serialize(type, value, buffer, Position);
}

// Elements may differ in type, as each is written by its own run-time type. An unregistered one
// throws after the head and the earlier elements have been written.
void Writer::WriteUntypedArray(const std::optional<Array<std::any>>& array) {
    if (!array) { WriteNull(); return; }
    WriteHead(int32_t(array->size()));
    for (const std::any& e : *array) {
        if (!e.has_value()) WriteNull();
        else WriteCommonVal(OwnTypeOf(e), e);
    }
}

void Writer::WriteUntypedList(const std::optional<std::vector<std::any>>& list) {
    if (!list) { WriteNull(); return; }
    WriteHead(int32_t(list->size()));
    for (const std::any& e : *list) {
        if (!e.has_value()) WriteNull();
        else WriteCommonVal(OwnTypeOf(e), e);
    }
}

// The head counts pairs, not values: 2 pairs give a count of 2 followed by key, value, key, value
// in vector order. Duplicate keys are not looked for.
void Writer::WriteUntypedDictionary(const std::optional<std::vector<std::pair<std::any, std::any>>>& dictionary) {
    if (!dictionary) { WriteNull(); return; }
    WriteHead(int32_t(dictionary->size()));
    for (const auto& [k, v] : *dictionary) {
        if (!k.has_value()) WriteNull(); else WriteCommonVal(OwnTypeOf(k), k);
        if (!v.has_value()) WriteNull(); else WriteCommonVal(OwnTypeOf(v), v);
    }
}

std::any Reader::ReadCommonVal(const TypeInfo& type) { return Deserializer::DeserializeCore(type, *this); }

}  // namespace serialization
