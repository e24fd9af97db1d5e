#pragma once
// savetool's commands, apart from main() so that tests and the fuzz target can run them:
//   savetool dump FILE    the record's fields as JSON, in the order of the format
//   savetool fresh OUT    writes a freshly constructed GameData (the 211 bytes)
//   savetool check FILE   exit 0 for a sound file, 1 for a damaged one with the reason
// Exit code 2 is a usage or file error. It never crashes: every failure becomes a message.

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace savetool {

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The check of a file's bytes: 0 sound, 1 damaged (the reason written to `err`).
int Check(std::span<const uint8_t> bytes, std::ostream& out, std::ostream& err);
/// The dump of a file's bytes: 0 when it could be read as a record, 1 otherwise.
int Dump(std::span<const uint8_t> bytes, std::ostream& out, std::ostream& err);

}  // namespace savetool
