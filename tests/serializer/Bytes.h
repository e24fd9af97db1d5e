/*
 * Turns hex text into bytes and bytes back into text, so that tests can write and compare binary
 * data in readable form.
 */
#pragma once
// Byte vectors written as hex text in tests: "01 E9 03 00 00".

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testbytes {

// Joins hex digits two by two and skips every other character, even between the halves of a pair,
// so "0 1" gives one byte 01. An unpaired last digit is dropped.
inline std::vector<uint8_t> Hex(std::string_view text) {
    std::vector<uint8_t> out;
    // Holds the high digit while its partner is awaited; -1 means none is waiting, since 0 is a
    // valid digit.
    int nibble = -1;
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else continue;
        if (nibble < 0) nibble = v;
        else { out.push_back(uint8_t(nibble * 16 + v)); nibble = -1; }
    }
    return out;
}

inline std::string ToHex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The separator goes before each byte but the first, a line break after every sixteen
        // bytes and a space otherwise, so the text has no trailing blank.
        if (i) out += (i % 16 == 0) ? '\n' : ' ';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace testbytes
