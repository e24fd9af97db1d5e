#pragma once
// The player's data folder: whole-file reads and atomic writes. A write goes to a temporary file
// that is flushed to disk and then renamed over the old one, so a crash leaves either the old
// file or the new one, never half of either.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The whole of a file as text, or none when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

class Storage {
public:
    explicit Storage(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return mFolder; }
    /// Reads and writes in another folder from now on, as a process forked to play on a copy of
    /// the files does; nothing is moved.
    void SetFolder(std::filesystem::path folder) { mFolder = std::move(folder); }
    std::filesystem::path PathOf(std::string_view name) const { return mFolder / std::string(name); }

    /// A file of that name; a folder or anything else of that name is no file.
    bool Exists(std::string_view name) const;
    /// A folder of that name, which no write of a file can replace.
    bool IsFolder(std::string_view name) const;
    /// The file's size in bytes, or none when it is no file.
    std::optional<uint64_t> SizeOf(std::string_view name) const;
    /// The whole file; none when it cannot be read or is larger than `maxBytes`, which is
    /// checked before anything is read.
    std::optional<std::vector<uint8_t>> ReadAll(std::string_view name, uint64_t maxBytes = UINT64_MAX) const;

    /// Replaces the file whole. With `backupName`, the previous file is kept under that name.
    /// Returns false, with the reason logged, when the old file could not be replaced.
    bool WriteAtomic(std::string_view name, std::span<const uint8_t> bytes, std::string_view backupName = {});
    bool WriteAtomic(std::string_view name, std::string_view text, std::string_view backupName = {});

    bool Rename(std::string_view from, std::string_view to);
    bool Remove(std::string_view name);

private:
    std::filesystem::path mFolder;
};

}  // namespace eng
