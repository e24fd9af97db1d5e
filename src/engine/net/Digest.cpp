/*
 * Computes digests through libcrypto's EVP interface, either in one call over a whole buffer or
 * piece by piece through a stream. The one-call functions share a helper that yields nothing on
 * failure; the stream keeps a flag that is true only while it can take data.
 */
#include "engine/net/Digest.h"

#include <openssl/evp.h>

#include <string>

namespace eng {
namespace {

std::optional<DigestBytes> Compute(const EVP_MD* algorithm, std::string_view bytes) {
    if (!algorithm) return std::nullopt;
    DigestBytes digest(size_t(EVP_MD_get_size(algorithm)));
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, algorithm, nullptr) != 1) return std::nullopt;
    digest.resize(length);
    return digest;
}

}  // namespace

// A failure gives an empty digest, not an exception.
DigestBytes Sha1(std::string_view bytes) { return Compute(EVP_sha1(), bytes).value_or(DigestBytes{}); }

DigestBytes Md5(std::string_view bytes) { return Compute(EVP_md5(), bytes).value_or(DigestBytes{}); }

std::optional<DigestBytes> DigestByName(std::string_view algorithm, std::string_view bytes) {
    // The copy supplies the terminating zero that a string_view need not have.
    return Compute(EVP_get_digestbyname(std::string(algorithm).c_str()), bytes);
}

std::string LowerHex(std::span<const uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        // High half first: 0xAF becomes "af" and 0x05 becomes "05".
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 0xF]);
    }
    return text;
}

struct Md5Stream::Context {
    EVP_MD_CTX* Digest = EVP_MD_CTX_new();
    // Declared after Digest because it uses it; members are initialised in order of declaration.
    bool Good = Digest && EVP_DigestInit_ex(Digest, EVP_md5(), nullptr) == 1;
    ~Context() { EVP_MD_CTX_free(Digest); }
};

Md5Stream::Md5Stream() : mContext(std::make_unique<Context>()) {}

Md5Stream::~Md5Stream() = default;

bool Md5Stream::Update(std::span<const uint8_t> bytes) {
    return mContext->Good && EVP_DigestUpdate(mContext->Digest, bytes.data(), bytes.size()) == 1;
}

DigestBytes Md5Stream::Final() {
    DigestBytes digest(size_t(EVP_MAX_MD_SIZE));
    unsigned int length = 0;
    if (!mContext->Good || EVP_DigestFinal_ex(mContext->Digest, digest.data(), &length) != 1) return {};
    // From here on Update returns false and another Final returns an empty digest.
    mContext->Good = false;
    // The buffer had room for the largest digest; MD5 leaves 16 bytes.
    digest.resize(length);
    return digest;
}

}  // namespace eng
