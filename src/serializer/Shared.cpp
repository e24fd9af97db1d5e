/*
 * Gathers process-wide helpers whose state lives in function-local statics, built on first use, so
 * code running during static initialisation can call them. The asset path and the log sink can
 * change at run time and have a mutex each; the empty constants stay fixed. Text helpers work on
 * UTF-16 code units, and only the UTF-8 conversions combine surrogate pairs into code points.
 */
#include "serializer/Shared.h"

#include "serializer/ExtensibleBuffer.h"
#include "serializer/ObjectPool.h"

#include <cstdio>
#include <mutex>

namespace serialization {

const std::vector<uint8_t>& ConstMgr::Null() {
    static const std::vector<uint8_t> empty;
    return empty;
}

const std::vector<std::any>& ConstMgr::EmptyParam() {
    static const std::vector<std::any> empty;
    return empty;
}

const TypeInfo& ConstMgr::ObjectType() { return TypeOf<std::any>(); }

namespace {
std::mutex& PathLock() {
    static std::mutex lock;
    return lock;
}
std::string& Path() {
    static std::string path = ".";
    return path;
}
}  // namespace

const std::string& ConstMgr::AssetPath() {
    std::lock_guard lock(PathLock());
    return Path();
}

void ConstMgr::SetAssetPath(std::string path) {
    std::lock_guard lock(PathLock());
    Path() = std::move(path);
}

// Finds the separators first, then cuts, so the result can be reserved at its exact size of count
// + 1. "a,,b" has separators at 1 and 2 and gives "a", "", "b".
std::vector<std::u16string> StringMgr::Split(std::u16string_view str, char16_t separator) {
    if (str.empty()) return {};
    PooledObject<ExtensibleBuffer<int32_t>> positions;
    int32_t count = 0;
    for (size_t j = 0; j < str.size(); ++j)
        if (str[j] == separator) positions->Set(count++, int32_t(j));
    std::vector<std::u16string> pieces;
    pieces.reserve(size_t(count) + 1);
    size_t start = 0;
    for (int32_t i = 0; i < count; ++i) {
        const size_t p = size_t((*positions)[i]);
        if (start >= str.size() || start == p) pieces.emplace_back();
        else pieces.emplace_back(str.substr(start, p - start));
        start = p + 1;
    }
    // The tail after the last separator is added even when empty, so "a," gives "a" and "".
    pieces.emplace_back(start < str.size() ? std::u16string(str.substr(start)) : std::u16string());
    return pieces;
}

namespace {
std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}
Logger::Sink& CurrentSink() {
    static Logger::Sink sink;
    return sink;
}
}  // namespace

void Logger::SetSink(Sink sink) {
    std::lock_guard lock(SinkLock());
    CurrentSink() = std::move(sink);
}

std::string Logger::Tagged(std::string_view tag, std::string_view msg) {
    std::string text;
    // The 3 covers "[" and "] ": tag "net" and message "up" make the 8 characters "[net] up".
    text.reserve(tag.size() + msg.size() + 3);
    text += '[';
    text += tag;
    text += "] ";
    text += msg;
    return text;
}

void Logger::Write(Level level, std::string_view text) {
    // The sink is copied under the lock and called after it is released; a sink that itself logs
    // or calls SetSink would otherwise deadlock on this mutex.
    Sink sink;
    {
        std::lock_guard lock(SinkLock());
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, text);
        return;
    }
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, int(text.size()), text.data());
}

int32_t Hash::GetStringHashCode(std::u16string_view text) {
    uint32_t h = 1315423911u;
    for (char16_t c : text) {
        // The shift must copy the sign bit: 0x80000000 becomes 0xE0000000, not 0x20000000. The
        // sums stay unsigned so that overflow wraps. Empty text returns the seed.
        const int32_t signedH = int32_t(h);
        const uint32_t shifted = uint32_t(signedH >> 2);  // arithmetic in C++20
        h ^= shifted + (h << 5) + uint32_t(c);
    }
    return int32_t(h);
}

// Keeps the low 32 bits of the hash, so two different types can share a value.
int32_t Hash::GetTypeHashCode(const TypeInfo& type) { return int32_t(uint32_t(type.id.hash_code())); }

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra increment skips the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) out += char(c);
        else if (c < 0x800) { out += char(0xC0 | (c >> 6)); out += char(0x80 | (c & 0x3F)); }
        else if (c < 0x10000) { out += char(0xE0 | (c >> 12)); out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F)); }
        else {
            out += char(0xF0 | (c >> 18)); out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // The lead byte's high bits give the sequence length n and the first payload bits. A byte
        // that cannot lead becomes one U+FFFD and reading resumes at the next byte.
        const uint8_t b = uint8_t(text[i]);
        uint32_t c;
        size_t n;
        if (b < 0x80) { c = b; n = 1; }
        else if ((b >> 5) == 6) { c = b & 0x1F; n = 2; }
        else if ((b >> 4) == 14) { c = b & 0x0F; n = 3; }
        else if ((b >> 3) == 30) { c = b & 0x07; n = 4; }
        else { out += u'\xFFFD'; ++i; continue; }
        // A sequence cut off by the end of the text yields a single U+FFFD and ends the
        // conversion.
        if (i + n > text.size()) { out += u'\xFFFD'; break; }
        for (size_t k = 1; k < n; ++k) c = (c << 6) | (uint8_t(text[i + k]) & 0x3F);
        i += n;
        if (c >= 0x10000) {
            // Undoes the pairing in ToUtf8: 0x1F600 leaves 0xF600, which splits into D83D and
            // DE00.
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

}  // namespace serialization
