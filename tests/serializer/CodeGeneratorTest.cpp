// the generator's names, validity, statements and output (the generated codecs of
// the game's records are compiled and checked by codegen_tests).

#include "serializer/Serialization.h"
#include "shell/save/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace test_generated {
// The C++ type is not nested in a class. Its record below carries the nested mark, and that mark
// is what the generator goes by.
struct Nested {
    int32_t a = 0;
};
struct Ignored {
    int32_t a = 0;
};
}  // namespace test_generated

namespace serialization {
template <> struct Record<test_generated::Nested> {
    static constexpr SerializeMark mark{.nested = true};
    static constexpr std::string_view ns = "test_generated", name = "Nested";
    static constexpr auto members = std::tuple{Field{"a", &test_generated::Nested::a}};
};
// Marked to be left out of code generation, so it stands for a type that is skipped without a
// message.
template <> struct Record<test_generated::Ignored> {
    static constexpr SerializeMark mark{.codeGenIgnore = true};
    static constexpr std::string_view ns = "test_generated", name = "Ignored";
    static constexpr auto members = std::tuple{Field{"a", &test_generated::Ignored::a}};
};
}  // namespace serialization

namespace {

using namespace serialization;

// The friendly name drops the namespace, the long name keeps it, and the file name joins both with
// underscores.
TEST(CodeGenerator, NamesAndTheFileNameRule) {
    EXPECT_EQ(CodeGenerator::GetFriendlyName(TypeOf<game::CardData>()), "CardData");
    EXPECT_EQ(CodeGenerator::BeautifulLongTypeName(TypeOf<game::CardData>()), "game::CardData");
    EXPECT_EQ(CodeGenerator::FileName(TypeOf<game::GameData>()), "game_GameData_Serialize.h");
    EXPECT_EQ(CodeGenerator::Repeat("ab", 3), "ababab");
    EXPECT_EQ(CodeGenerator::Repeat("ab", 0), "");
    // A negative count is taken as zero, so it yields an empty string.
    EXPECT_EQ(CodeGenerator::Repeat("ab", -2), "");
}

TEST(CodeGenerator, Validity) {
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it has to be removed again before the
    // test returns.
    Logger::SetSink([&](Logger::Level, std::string_view text) { lines.emplace_back(text); });
    EXPECT_TRUE(CodeGenerator::GetValidPeltoClass(TypeOf<game::GameData>(), true));
    // An ignored type and a plain int are refused in silence even with the last argument true.
    EXPECT_FALSE(CodeGenerator::GetValidPeltoClass(TypeOf<test_generated::Ignored>(), true));
    EXPECT_FALSE(CodeGenerator::GetValidPeltoClass(TypeOf<int32_t>(), true));
    EXPECT_TRUE(lines.empty());
    // The last argument decides whether a refusal is logged: the same nested type leaves no line
    // with false and exactly one with true.
    EXPECT_FALSE(CodeGenerator::GetValidPeltoClass(TypeOf<test_generated::Nested>(), false));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(CodeGenerator::GetValidPeltoClass(TypeOf<test_generated::Nested>(), true));
    Logger::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[Code Gen] Can not generate code for type: test_generated::Nested due to it is a nested class");
}

// Each expectation pins the exact line generated for one kind of type. The flag changes its shape:
// without it the expression is a variable that can be read in place, with it the value goes
// through Get and Set calls.
TEST(CodeGenerator, StatementsFollowTheTables) {
    const std::string sp = "  ";
    // The count and the unit that follows it make the indentation: one times two spaces in front
    // of this statement, none where the count is 0.
    EXPECT_EQ(CodeGenerator::GetSerializeBasicTypeStatement(TypeOf<game::EGameState>(), "v.s", false, 1, sp), "  w.WriteEnum(v.s);\n");
    EXPECT_EQ(CodeGenerator::GetSerializeBasicTypeStatement(TypeOf<std::vector<int32_t>>(), "v.l", false, 0, sp), "w.Write(v.l);\n");
    // A plain int32_t variable is copied raw with its size of 4 bytes. Behind a Get call there is
    // only a value, so the next statement uses Write instead.
    EXPECT_EQ(CodeGenerator::GetSerializeBasicTypeStatement(TypeOf<int32_t>(), "v.i", false, 0, sp), "w.WriteRaw(v.i, 4);\n");
    EXPECT_EQ(CodeGenerator::GetSerializeBasicTypeStatement(TypeOf<int32_t>(), "p.Get(v)", true, 0, sp), "w.Write(p.Get(v));\n");
    EXPECT_EQ(CodeGenerator::GetSerializeBasicTypeStatement(TypeOf<std::u16string>(), "v.s", false, 0, sp), "w.Write(v.s);\n");
    EXPECT_EQ(CodeGenerator::GetSerializeBasicTypeStatement(TypeOf<game::CardData>(), "v.c", false, 0, sp),
              "game::generated::CardData::SerializationHelper::Write(v.c, w);\n");
    // The optional wrapper picks another route: a plain CardData calls its own generated helper,
    // an optional one goes through WriteCommonVal.
    EXPECT_EQ(CodeGenerator::GetSerializeBasicTypeStatement(TypeOf<std::optional<game::CardData>>(), "v.c", false, 0, sp),
              "w.WriteCommonVal(v.c);\n");
    EXPECT_EQ(CodeGenerator::GetDeserializeBasicTypeStatement(TypeOf<game::EGameState>(), false, "v.s", ""), "r.ReadEnum(v.s);\n");
    // An optional list is assigned from the returned value, whereas a plain vector, two checks
    // further down, is filled in place by ReadInto.
    EXPECT_EQ(CodeGenerator::GetDeserializeBasicTypeStatement(TypeOf<std::optional<std::vector<int32_t>>>(), false, "v.l", ""),
              "v.l = r.ReadList<int32_t>();\n");
    EXPECT_EQ(CodeGenerator::GetDeserializeBasicTypeStatement(TypeOf<std::optional<OrderedMap<int32_t, int32_t>>>(), false, "v.m", ""),
              "v.m = r.ReadDictionary<int32_t, int32_t>();\n");
    EXPECT_EQ(CodeGenerator::GetDeserializeBasicTypeStatement(TypeOf<std::vector<int32_t>>(), false, "v.l", ""),
              "serialization::ReadInto(r, v.l);\n");
    EXPECT_EQ(CodeGenerator::GetDeserializeBasicTypeStatement(TypeOf<int32_t>(), false, "v.i", ""), "r.ReadRaw(v.i);\n");
    // Nothing can be read directly into a property, so the value is read first and then handed to
    // Set.
    EXPECT_EQ(CodeGenerator::GetDeserializeBasicTypeStatement(TypeOf<int32_t>(), true, "p", ""), "p.Set(v, r.Read<int32_t>(4));\n");
    EXPECT_EQ(CodeGenerator::GetDeserializeBasicTypeStatement(TypeOf<bool>(), true, "p", ""), "p.Set(v, r.ReadBool());\n");
    EXPECT_EQ(CodeGenerator::GetDeserializeBasicTypeStatement(TypeOf<std::optional<std::u16string>>(), false, "v.s", ""),
              "v.s = r.ReadString();\n");
}

TEST(CodeGenerator, WritesTheFileAndLogsWhereItWent) {
    const auto folder = std::filesystem::temp_directory_path() / "codegen-test";
    // Removes what an earlier run may have left behind, so the file read below was written by this
    // run.
    std::filesystem::remove_all(folder);
    std::vector<std::string> lines;
    Logger::SetSink([&](Logger::Level, std::string_view text) { lines.emplace_back(text); });
    // Of the three types only CardData can be generated. The ignored type and the int add neither
    // a file nor a log line, which is why both counts below are 1.
    const auto written = CodeGenerator::GenerateSerializationCodeForAllTypePossible(
        folder.string(), {&TypeOf<game::CardData>(), &TypeOf<test_generated::Ignored>(), &TypeOf<int32_t>()});
    Logger::SetSink(nullptr);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].filename(), "game_CardData_Serialize.h");
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; the rest of the line depends on the temporary folder.
    EXPECT_EQ(lines[0].rfind("[Code Gen] saved ", 0), 0u);
    std::ifstream in(written[0]);
    std::stringstream text;
    text << in.rdbuf();
    // Only two marks of the generated text are looked for, the early return at the end of the data
    // and the helper's name, so other changes in layout do not break this test.
    EXPECT_NE(text.str().find("if (r.EndOfReader()) return true;"), std::string::npos);
    EXPECT_NE(text.str().find("PeltoSerializationHelper"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
