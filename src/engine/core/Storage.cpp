/*
 * Reads and replaces whole files under one folder, using POSIX calls where durability or exact
 * checks matter. WriteAtomic fills and flushes a temporary file, optionally links the old file to
 * a backup name, renames the new one into place and then flushes the folder. Expected failures
 * come back as false or an empty optional rather than as exceptions.
 */
#include "engine/core/Storage.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <unistd.h>

namespace eng {
namespace {

// A write may take fewer bytes than asked: if 60 of 100 are taken, the next call starts at offset
// 60 with 40 left. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += size_t(n);
    }
    return true;
}

// A rename changes the folder, not the file, so the folder needs its own flush to make the new
// name last through a power loss. Failure is ignored because the rename has already taken effect.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// A folder that already exists is no error. If creation fails, the object is still built, and
// later reads and writes report failure themselves.
Storage::Storage(std::filesystem::path folder) : mFolder(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(mFolder, error);
    if (error) Log::Error("cannot create the data folder {}: {}", mFolder.string(), error.message());
}

bool Storage::Exists(std::string_view name) const {
    std::error_code error;
    return std::filesystem::is_regular_file(PathOf(name), error);
}

bool Storage::IsFolder(std::string_view name) const {
    std::error_code error;
    return std::filesystem::is_directory(PathOf(name), error);
}

std::optional<uint64_t> Storage::SizeOf(std::string_view name) const {
    std::error_code error;
    if (!std::filesystem::is_regular_file(PathOf(name), error)) return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(PathOf(name), error);
    // Checked again because the file can disappear between the two calls.
    if (error) return std::nullopt;
    return uint64_t(size);
}

std::optional<std::vector<uint8_t>> Storage::ReadAll(std::string_view name, uint64_t maxBytes) const {
    const auto path = PathOf(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // The checks use the open descriptor, so they concern the very file that is read even if its
    // name is replaced meanwhile. A folder can be opened read-only too, hence the regular-file
    // test.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || uint64_t(info.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    // Read to the end rather than to the size seen: a file may still grow or shrink, but never past the limit.
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(info.st_size));
    uint8_t chunk[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // With a limit of 100, a file of 90 bytes that grows to 120 passes the first check but is
        // refused here.
        if (bytes.size() + size_t(n) > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

bool Storage::WriteAtomic(std::string_view name, std::span<const uint8_t> bytes, std::string_view backupName) {
    const auto target = PathOf(name);
    // In the same folder as the target, because a rename cannot cross file systems.
    const auto temporary = PathOf(std::string(name) + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write {}: {}", temporary.string(), std::strerror(errno));
        return false;
    }
    // The flush must come before the rename, or a crash could leave the final name on a file whose
    // data never reached the disk.
    const bool complete = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved because close may overwrite errno before it is logged.
    const int savedErrno = errno;
    ::close(fd);
    if (!complete) {
        Log::Error("cannot write {}: {}", temporary.string(), std::strerror(savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    if (!backupName.empty() && Exists(name)) {
        // A hard link keeps the old file as the backup without a moment where neither name exists.
        const auto backup = PathOf(backupName);
        ::unlink(backup.c_str());
        // A failed backup only warns; the new contents are still put in place.
        if (::link(target.c_str(), backup.c_str()) != 0)
            Log::Warning("cannot keep {} as {}: {}", target.string(), backup.string(), std::strerror(errno));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        Log::Error("cannot replace {}: {}", target.string(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(mFolder);
    return true;
}

bool Storage::WriteAtomic(std::string_view name, std::string_view text, std::string_view backupName) {
    return WriteAtomic(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), backupName);
}

bool Storage::Rename(std::string_view from, std::string_view to) {
    std::error_code error;
    std::filesystem::rename(PathOf(from), PathOf(to), error);
    if (error) Log::Error("cannot rename {} to {}: {}", std::string(from), std::string(to), error.message());
    return !error;
}

// False means either that nothing had that name or that removal failed, and neither is logged. An
// empty folder is removed as well.
bool Storage::Remove(std::string_view name) {
    std::error_code error;
    return std::filesystem::remove(PathOf(name), error);
}

}  // namespace eng
