/*
 * Checks the digest functions against published message and digest pairs, comparing lowercase hex
 * text. Each message goes through the direct SHA-1 and MD5 calls and through lookup by name, which
 * must agree with the direct SHA-1 result. A second test feeds MD5 in pieces and looks up an
 * unknown name, which must give an empty optional.
 */
#include "engine/net/Digest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(const eng::DigestBytes& digest) { return eng::LowerHex(digest); }

struct Vector {
    std::string Message;
    const char* Sha1;
    const char* Md5;
};

TEST(DigestTest, StandardVectors) {
    const Vector vectors[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
         "8215ef0796a20bcaaae116d3876c664a"},
        {std::string(1'000'000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f", "7707d6ae4e027c70eea2a935c2296f21"},
        {"message digest", "c12252ceda8be8994d5fa0290a47231c1d16aae3", "f96b697d7cb7938d525a2f31aaf161d0"},
    };
    for (const Vector& vector : vectors) {
        // One message is a million bytes long, so a failure names only its first 20.
        SCOPED_TRACE(vector.Message.substr(0, 20));
        EXPECT_EQ(Hex(eng::Sha1(vector.Message)), vector.Sha1);
        EXPECT_EQ(Hex(eng::Md5(vector.Message)), vector.Md5);
        EXPECT_EQ(Hex(*eng::DigestByName("SHA1", vector.Message)), vector.Sha1);
    }
}

TEST(DigestTest, StreamEqualsWholeAndUnknownNamesGiveNone) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    eng::Md5Stream stream;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // Pieces of 10 and 33 bytes both fall short of MD5's 64-byte block, so the stream must carry
    // the unfinished block between calls.
    EXPECT_TRUE(stream.Update({bytes, 10}));
    EXPECT_TRUE(stream.Update({bytes + 10, text.size() - 10}));
    EXPECT_EQ(Hex(stream.Final()), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_FALSE(eng::DigestByName("NoSuchDigest", text).has_value());
}

}  // namespace
