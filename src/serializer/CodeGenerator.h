#pragma once
// CodeGenerator: writes, for a record type, a C++ header holding its generated
// helper: a wrapper whose write, read and size are straight-line statements, one per member, in
// model order. Reads test for the end of the data before each member and use the bounded reads,
// as the descriptor path does, so both give and accept the same bytes.
//
// The helper lives in namespace <ns>::generated::<Name> as class SerializationHelper with the
// instance PeltoSerializationHelper, registered with TypeModel when the header is linked in. It is
// no specialisation of Codec<T>, so a program that includes it in one file and not in another
// stays within the one-definition rule.

#include "serializer/TypeInfo.h"

#include <filesystem>
#include <string>
#include <vector>

namespace serialization {

class CodeGenerator {
public:
    /// Generates for every valid record of `types` (all registered records when empty), in order.
    /// The first error ends the generation of that type and of all after it.
    static std::vector<std::filesystem::path> GenerateSerializationCodeForAllTypePossible(
        const std::string& outputPath, const std::vector<const TypeInfo*>& types = {},
        const std::vector<std::string>& includes = {});

    /// Writes the helper file of one type (nothing when it is not valid for generation); returns
    /// its path, or an empty path. `includes` are headers the file needs (the record's own).
    static std::filesystem::path GenerateSerializationCode(const TypeInfo& type, const std::string& outputPath,
                                                           const std::vector<std::string>& includes = {});

    static bool GetValidPeltoClass(const TypeInfo& type, bool log);
    static std::string GetFriendlyName(const TypeInfo& type);
    static std::string BeautifulLongTypeName(const TypeInfo& type);
    /// The file name rule: namespace "." name, with . , < > made "_", then "_Serialize.h".
    static std::string FileName(const TypeInfo& type);

    /// The write statement of one member; `val` is the member's value expression.
    static std::string GetSerializeBasicTypeStatement(const TypeInfo& memberType, const std::string& val, bool isProperty,
                                                      int indent, const std::string& space);
    /// The read statement of one member; `val` is the member (a field) or its descriptor
    /// expression (a property).
    static std::string GetDeserializeBasicTypeStatement(const TypeInfo& memberType, bool isProperty,
                                                        const std::string& val, const std::string& space);
    static std::string Repeat(const std::string& value, int count);
};

}  // namespace serialization
