/*
 * Converts between bytes and a record, turning each exception into a status with a reason, or an
 * empty optional. A record read in full must still pass GameData::Validate before Decode hands it
 * over.
 */
#include "shell/save/SaveFile.h"

#include "serializer/Serializer.h"

#include <exception>

namespace game {

SaveFile::Loaded SaveFile::Decode(std::span<const uint8_t> bytes) noexcept {
    Loaded loaded;
    // Checked here as well as in the file read, because callers may pass bytes that did not come
    // through storage.
    if (bytes.size() > MaxBytes) {
        loaded.status = serialization::ReadStatus::Damaged;
        loaded.reason = "it is " + std::to_string(bytes.size()) + " bytes, more than any save (" + std::to_string(MaxBytes) + ")";
        return loaded;
    }
    try {
        auto result = serialization::Deserializer::Deserialize<GameData>(bytes);
        loaded.status = result.status;
        loaded.reason = result.reason;
        if (result.status == serialization::ReadStatus::Damaged && result.position >= 0)
            loaded.reason += " (at byte " + std::to_string(result.position) + ")";
        if (result.Ok()) {
            if (auto problem = result.value.Validate()) {
                loaded.status = serialization::ReadStatus::Damaged;
                loaded.reason = *problem;
            } else {
                // Moved over only after Validate has passed, so a record refused there leaves the
                // caller a default one beside the reason.
                loaded.record = std::move(result.value);
            }
        }
    } catch (const std::exception& e) {
        // Replaces the whole result, so nothing set before the exception survives.
        loaded = Loaded{serialization::ReadStatus::Damaged, GameData{}, std::string("the read failed: ") + e.what()};
    } catch (...) {
        loaded = Loaded{serialization::ReadStatus::Damaged, GameData{}, "the read failed"};
    }
    return loaded;
}

std::optional<std::vector<uint8_t>> SaveFile::Encode(const GameData& record, std::string* error) noexcept {
    try {
        return serialization::Serializer::Serialize(record);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    } catch (...) {
        if (error) *error = "unknown failure";
    }
    return std::nullopt;
}

}  // namespace game
