/*
 * Runs the three save commands on a file and turns each outcome into text and an exit code. Run
 * checks the arguments, reads or writes the file and hands the bytes to Check or Dump, which touch
 * no files themselves. Results go to out and problems to err.
 */
#include "SaveTool.h"

#include "serializer/Serializer.h"
#include "shell/save/SaveFile.h"
#include "shell/save/SaveJson.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <optional>

namespace savetool {
namespace {

constexpr const char* Usage = "usage: savetool dump FILE | fresh OUT | check FILE\n";

// An empty file gives an empty vector, not nullopt, so it is left to the decoder to judge.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "savetool: cannot open " << path << "\n";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        err << "savetool: cannot read " << path << "\n";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

int Check(std::span<const uint8_t> bytes, std::ostream& out, std::ostream& err) {
    const game::SaveFile::Loaded loaded = game::SaveFile::Decode(bytes);
    if (loaded.Ok()) {
        out << "sound: " << bytes.size() << " bytes\n";
        return 0;
    }
    err << (loaded.status == serialization::ReadStatus::NoRecord ? "no record: " : "damaged: ") << loaded.reason << "\n";
    return 1;
}

int Dump(std::span<const uint8_t> bytes, std::ostream& out, std::ostream& err) {
    // Reads through the deserializer directly, because the fields of a damaged record are still
    // wanted for printing.
    const auto result = serialization::Deserializer::Deserialize<game::GameData>(bytes);
    if (result.status == serialization::ReadStatus::NoRecord) {
        err << "no record: " << result.reason << "\n";
        return 1;
    }
    // Printed before the damage tests, so out can hold JSON even when the result is 1.
    out << game::ToJson(result.value).dump(2) << "\n";
    if (result.status == serialization::ReadStatus::Damaged) {
        err << "damaged: " << result.reason << " (the fields read before the damage are shown)\n";
        return 1;
    }
    // A record can be read to its end and still hold values that break the game data's own rules.
    if (auto problem = result.value.Validate()) {
        err << "damaged: " << *problem << "\n";
        return 1;
    }
    return 0;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        // The arguments come without the program's name: a command and one path.
        if (args.size() != 2) {
            err << Usage;
            return 2;
        }
        const std::string& command = args[0];
        const std::string& path = args[1];
        if (command == "fresh") {
            const auto bytes = serialization::Serializer::Serialize(game::GameData{});
            // An existing file at this path is emptied and replaced.
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            // Closing flushes the buffered bytes, so a write that fails only then is still caught
            // by the test below. A failed open is caught there too.
            file.close();
            if (!file) {
                err << "savetool: cannot write " << path << "\n";
                return 2;
            }
            out << "wrote " << bytes.size() << " bytes to " << path << "\n";
            return 0;
        }
        if (command == "dump" || command == "check") {
            auto bytes = ReadFile(path, err);
            // A file that cannot be read gives 2, which keeps 1 for a file that was read and found
            // bad.
            if (!bytes) return 2;
            return command == "dump" ? Dump(*bytes, out, err) : Check(*bytes, out, err);
        }
        err << Usage;
        return 2;
    } catch (const std::exception& e) {
        err << "savetool: " << e.what() << "\n";
    } catch (...) {
        err << "savetool: unknown failure\n";
    }
    // Reached only after one of the handlers above has written its message.
    return 2;
}

}  // namespace savetool
