#include "serializer/CodeGenerator.h"

#include "serializer/Shared.h"
#include "serializer/TypeModel.h"

#include <fstream>

namespace serialization {
namespace {

constexpr const char* Tag = "Code Gen";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool IsCollection(const TypeInfo& t) {
    return t.kind == TypeKind::Array || t.kind == TypeKind::List || t.kind == TypeKind::Map;
}

const TypeInfo* OptionalInner(const TypeInfo& t) { return t.kind == TypeKind::Optional ? &t.element() : nullptr; }

std::string HelperOf(const TypeInfo& record) {
    return (record.ns.empty() ? std::string() : record.ns + "::") + "generated::" + record.shortName + "::SerializationHelper";
}

}  // namespace

std::string CodeGenerator::Repeat(const std::string& value, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += value;
    return out;
}

bool CodeGenerator::GetValidPeltoClass(const TypeInfo& type, bool log) {
    if (type.mark.nested && type.described) {
        if (log) Logger::E(Tag, "Can not generate code for type: " + type.FullName() + " due to it is a nested class");
        return false;
    }
    if (type.mark.generic && type.described) {
        if (log) Logger::E(Tag, "Can not generate code for type: " + type.FullName() + " due to it is a generic class");
        return false;
    }
    return type.kind == TypeKind::Record && type.described && !type.mark.codeGenIgnore;
}

std::string CodeGenerator::GetFriendlyName(const TypeInfo& type) {
    return type.kind == TypeKind::Record ? type.shortName : type.name;
}

std::string CodeGenerator::BeautifulLongTypeName(const TypeInfo& type) {
    if (type.kind != TypeKind::Record || type.ns.empty()) return GetFriendlyName(type);
    return type.ns + "::" + GetFriendlyName(type);
}

std::string CodeGenerator::FileName(const TypeInfo& type) {
    std::string name = type.ns.empty() ? GetFriendlyName(type) : Replace(type.ns, "::", ".") + "." + GetFriendlyName(type);
    for (char& c : name)
        if (c == '.' || c == ',' || c == '<' || c == '>') c = '_';
    return name + "_Serialize.h";
}

std::string CodeGenerator::GetSerializeBasicTypeStatement(const TypeInfo& t, const std::string& val, bool isProperty,
                                                          int indent, const std::string& space) {
    const std::string pad = Repeat(space, indent);
    const TypeInfo* inner = OptionalInner(t);
    if (t.kind == TypeKind::Enum) return pad + "w.WriteEnum(" + val + ");\n";
    if (IsCollection(t) || (inner && IsCollection(*inner))) return pad + "w.Write(" + val + ");\n";
    if (t.kind == TypeKind::Primitive && !isProperty)
        return pad + "w.WriteRaw(" + val + ", " + std::to_string(t.width) + ");\n";
    if (t.kind == TypeKind::Primitive || t.kind == TypeKind::String || (inner && inner->kind == TypeKind::String))
        return pad + "w.Write(" + val + ");\n";
    if (GetValidPeltoClass(t, false)) return pad + HelperOf(t) + "::Write(" + val + ", w);\n";
    return pad + "w.WriteCommonVal(" + val + ");\n";
}

std::string CodeGenerator::GetDeserializeBasicTypeStatement(const TypeInfo& t, bool isProperty, const std::string& val,
                                                            const std::string& space) {
    const TypeInfo* inner = OptionalInner(t);
    // A property is set through its descriptor: val is "descriptor", the record is `v`.
    const auto set = [&](const std::string& expr) { return space + val + ".Set(v, " + expr + ");\n"; };
    if (t.kind == TypeKind::Enum) return isProperty ? set("r.ReadEnum<" + t.name + ">()") : space + "r.ReadEnum(" + val + ");\n";
    if (inner && inner->kind == TypeKind::Array)
        return isProperty ? set("r.ReadArray<" + inner->element().name + ">()") : space + val + " = r.ReadArray<" + inner->element().name + ">();\n";
    if (inner && inner->kind == TypeKind::List)
        return isProperty ? set("r.ReadList<" + inner->element().name + ">()") : space + val + " = r.ReadList<" + inner->element().name + ">();\n";
    if (inner && inner->kind == TypeKind::Map) {
        const std::string args = inner->key().name + ", " + inner->value().name;
        return isProperty ? set("r.ReadDictionary<" + args + ">()") : space + val + " = r.ReadDictionary<" + args + ">();\n";
    }
    if (IsCollection(t) || t.kind == TypeKind::String) {
        // A collection or string that may not be null: the bounded read of the declared type.
        if (!isProperty) return space + "serialization::ReadInto(r, " + val + ");\n";
        return set("r.ReadCommonVal<" + t.name + ">()");
    }
    if (inner && inner->kind == TypeKind::String) return isProperty ? set("r.ReadString()") : space + val + " = r.ReadString();\n";
    if (t.kind == TypeKind::Primitive) {
        if (!isProperty) return space + "r.ReadRaw(" + val + ");\n";
        if (t.code == TypeCode::Boolean) return set(t.name == "bool" ? "r.ReadBool()" : "serialization::Bool8(r.ReadBool())");
        return set("r.Read<" + t.name + ">(" + std::to_string(t.width) + ")");
    }
    if (GetValidPeltoClass(t, false)) {
        if (isProperty) return space + "{ " + t.name + " m; if (!" + HelperOf(t) + "::Read(r, m)) r.Fail(\"a record that may not be null is missing\"); " + val + ".Set(v, std::move(m)); }\n";
        return space + "if (!" + HelperOf(t) + "::Read(r, " + val + ")) r.Fail(\"a record that may not be null is missing\");\n";
    }
    return isProperty ? set("r.ReadCommonVal<" + t.name + ">()") : space + "serialization::ReadInto(r, " + val + ");\n";
}

std::filesystem::path CodeGenerator::GenerateSerializationCode(const TypeInfo& type, const std::string& outputPath,
                                                               const std::vector<std::string>& includes) {
    if (!GetValidPeltoClass(type, true)) return {};
    const TypeModelData* model = nullptr;
    try {
        model = &TypeModel::GetModel(type);
    } catch (const InvalidOperationError&) {
        throw InvalidOperationError("invalid model");
    }
    if (!model->Valid) throw InvalidOperationError("invalid model");

    const std::string name = GetFriendlyName(type);
    const std::string full = BeautifulLongTypeName(type);
    const std::string space = "    ";
    const bool isClass = !type.isValueType;
    const bool unmanaged = TypeModel::IsUnmanaged(type);
    const std::string base = isClass ? "std::optional<" + full + ">" : full;

    std::string writes, reads, sizes;
    int32_t fixedWidth = 1;
    for (const MemberInfo& m : model->Members) {
        const std::string descriptor = "std::get<" + std::to_string(m.position) + ">(serialization::Record<" + full + ">::members)";
        const std::string value = m.isProperty ? descriptor + ".Get(v)" : "v." + std::string(m.name);
        writes += GetSerializeBasicTypeStatement(*m.type, value, m.isProperty, 2, space);
        reads += space + space + "if (r.EndOfReader()) return true;\n";
        reads += GetDeserializeBasicTypeStatement(*m.type, m.isProperty, m.isProperty ? descriptor : "v." + std::string(m.name),
                                                  space + space);
        sizes += " + serialization::SizeOf(" + value + ")";
        fixedWidth += m.type->width;
    }

    std::string text;
    text += "// Generated by serializer-codegen from the description of " + full + ". Do not edit.\n";
    text += "#pragma once\n\n#include \"serializer/Serialization.h\"\n";
    for (const std::string& include : includes) text += "#include \"" + include + "\"\n";
    text += "\n#include <optional>\n#include <string_view>\n\n";
    const std::string ns = (type.ns.empty() ? std::string() : type.ns + "::") + "generated::" + name;
    text += "namespace " + ns + " {\n\n";
    text += "class SerializationHelper final : public serialization::PeltoWrapperBase<" + base + "> {\npublic:\n";
    text += space + "SerializationHelper() {\n";
    if (unmanaged)
        text += space + space + "serialization::FixedSizeCache::Add(serialization::TypeOf<" + full + ">(), " + std::to_string(fixedWidth) + ");\n";
    text += space + "}\n\n";
    text += space + "std::string_view Name() const override { return \"" + full + "\"; }\n\n";
    text += space + "static void Write(const " + full + "& v, serialization::Writer& w) {\n";
    text += space + space + "w.Write(true);\n" + writes + space + "}\n\n";
    text += space + "/// False when the presence byte is not 1 (none); members missing at the end keep their defaults.\n";
    const bool constructible = type.make != nullptr;
    const std::string noConstructor =
        "throw serialization::InvalidOperationError(\"No parameterless constructor defined for type " + full + "\");";
    text += space + "static bool Read(serialization::Reader& r, " + full + "& v) {\n";
    if (constructible) {
        text += space + space + "if (!r.ReadBool()) return false;\n";
        text += space + space + "v = " + full + "{};\n" + reads + space + space + "return true;\n" + space + "}\n\n";
    } else {
        text += space + space + "(void)r;\n" + space + space + "(void)v;\n" + space + space + noConstructor + "\n" + space + "}\n\n";
    }
    text += space + "static int32_t Size(const " + full + "& v) {\n";
    if (unmanaged) text += space + space + "(void)v;\n" + space + space + "return " + std::to_string(fixedWidth) + ";\n";
    else text += space + space + "return 1" + sizes + ";\n";
    text += space + "}\n\n";
    if (isClass) {
        text += space + "void Serialize(const " + base + "& value, serialization::Writer& w) const override {\n";
        text += space + space + "if (!value) {\n" + space + space + space + "w.Write(false);\n" + space + space + space + "return;\n" + space + space + "}\n";
        text += space + space + "Write(*value, w);\n" + space + "}\n";
        text += space + base + " Deserialize(serialization::Reader& r) const override {\n";
        if (constructible)
            text += space + space + full + " v;\n" + space + space + "if (!Read(r, v)) return std::nullopt;\n" + space + space + "return v;\n" + space + "}\n";
        else
            text += space + space + "(void)r;\n" + space + space + noConstructor + "\n" + space + "}\n";
        text += space + "int32_t GetSize(const " + base + "& value) const override { return value ? Size(*value) : 1; }\n";
    } else {
        text += space + "void Serialize(const " + base + "& value, serialization::Writer& w) const override { Write(value, w); }\n";
        text += space + base + " Deserialize(serialization::Reader& r) const override {\n";
        text += space + space + full + " v{};\n" + space + space + "if (!Read(r, v)) return " + full + "{};\n" + space + space + "return v;\n" + space + "}\n";
        text += space + "int32_t GetSize(const " + base + "& value) const override { return Size(value); }\n";
    }
    text += "};\n\n";
    text += "/// The generated helper of " + full + ".\n";
    text += "inline SerializationHelper PeltoSerializationHelper;\n";
    text += "inline const bool registered = (serialization::TypeModel::RegisterGeneratedHelper(\n";
    text += space + "serialization::TypeOf<" + full + ">(), &PeltoSerializationHelper), true);\n\n";
    text += "}  // namespace " + ns + "\n";

    const std::filesystem::path folder = std::filesystem::path(ConstMgr::AssetPath()) / outputPath;
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / FileName(type);
    std::filesystem::remove(file);
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
    Logger::D(Tag, "saved " + std::filesystem::absolute(file).string());
    return file;
}

std::vector<std::filesystem::path> CodeGenerator::GenerateSerializationCodeForAllTypePossible(
    const std::string& outputPath, const std::vector<const TypeInfo*>& types, const std::vector<std::string>& includes) {
    std::vector<std::filesystem::path> written;
    for (const TypeInfo* type : types) {
        if (!type->described) continue;
        auto file = GenerateSerializationCode(*type, outputPath, includes);
        if (!file.empty()) written.push_back(file);
    }
    return written;
}

}  // namespace serialization
