#pragma once
// Message digests on libcrypto (SHA-1, MD5 and any other digest known by name) and their
// lowercase hexadecimal form. Md5Stream hashes data that arrives in pieces, such as files.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using DigestBytes = std::vector<uint8_t>;

DigestBytes Sha1(std::string_view bytes);
DigestBytes Md5(std::string_view bytes);
/// The digest of the algorithm of that name ("MD5", "SHA1", "SHA256", ...); none for an unknown name.
std::optional<DigestBytes> DigestByName(std::string_view algorithm, std::string_view bytes);

/// Two lowercase hexadecimal digits per byte, without separators.
std::string LowerHex(std::span<const uint8_t> bytes);

class Md5Stream {
public:
    Md5Stream();
    ~Md5Stream();
    Md5Stream(const Md5Stream&) = delete;
    Md5Stream& operator=(const Md5Stream&) = delete;

    /// Adds bytes; false when the digest could not take them.
    bool Update(std::span<const uint8_t> bytes);
    /// The digest of everything added; the stream is spent afterwards.
    DigestBytes Final();

private:
    struct Context;
    std::unique_ptr<Context> mContext;
};

}  // namespace eng
