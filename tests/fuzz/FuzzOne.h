#pragma once
// One fuzz input: the bounded read of GameData, the checks of savetool (check and dump), and,
// for an input that reads as a sound record, the round trip: its bytes read back to an equal
// record. Shared by the libFuzzer target and the replay of the committed corpus as a test.

#include "SaveTool.h"
#include "serializer/Serializer.h"
#include "shell/save/SaveFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>

namespace fuzzsave {

/// Returns the exit code of savetool check for the input; aborts on a broken property.
inline int FuzzOne(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const auto result = serialization::Deserializer::Deserialize<game::GameData>(bytes);
    if (result.consumed < 0 || size_t(result.consumed) > size) std::abort();
    if (result.Ok()) {
        const auto again = serialization::Serializer::Serialize(result.value);
        const auto back = serialization::Deserializer::Deserialize<game::GameData>(again);
        if (!back.Ok() || !(back.value == result.value)) std::abort();
    }
    std::ostringstream out, err;
    const int check = savetool::Check(bytes, out, err);
    if (check != 0 && check != 1) std::abort();
    const game::SaveFile::Loaded loaded = game::SaveFile::Decode(bytes);
    if ((check == 0) != loaded.Ok()) std::abort();
    savetool::Dump(bytes, out, err);
    return check;
}

}  // namespace fuzzsave
