#pragma once
// DEFLATE (RFC 1951) utilities on zlib: FlexibleStream, a growable memory stream on a
// 10240-byte array from BufferPool; DeflateStream, a raw-deflate compressor or decompressor
// writing into a FlexibleStream; pools of each; CompressMgr, whole-array compression through the
// pooled streams, with a second set of operations (the "native" ones) that go through zlib's
// one-shot calls instead. The save file is not compressed: nothing in the game calls these.

#include "serializer/ExtensibleBuffer.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <stdexcept>
#include <vector>

namespace serialization {

class FlexibleStream {
public:
    static constexpr int32_t InitialSize = 10240;

    FlexibleStream();
    ~FlexibleStream();
    FlexibleStream(const FlexibleStream&) = delete;
    FlexibleStream& operator=(const FlexibleStream&) = delete;

    void Write(std::span<const uint8_t> bytes);
    /// Reads up to `out.size()` bytes from the position; returns how many.
    int32_t Read(std::span<uint8_t> out);
    void Seek(int32_t position) { this->position = std::min(position, length); }
    void SetLength(int32_t newLength);
    int32_t Position() const { return position; }
    int32_t Length() const { return length; }
    int32_t Capacity() const { return int32_t(buffer.size()); }
    std::span<const uint8_t> Data() const { return std::span(buffer.data(), size_t(length)); }
    std::vector<uint8_t> ToArray() const { return std::vector<uint8_t>(buffer.begin(), buffer.begin() + length); }
    void Reset() { position = length = 0; }

private:
    void Grow(int64_t needed);

    std::vector<uint8_t> buffer;
    int32_t position = 0;
    int32_t length = 0;
};

class DeflateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DeflateStream {
public:
    enum class Mode { Compress, Decompress };
    explicit DeflateStream(Mode mode, int level = 6);
    ~DeflateStream();
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;

    Mode GetMode() const { return mode; }
    /// Feeds bytes: raw input when compressing, compressed input when decompressing.
    void Write(std::span<const uint8_t> bytes);
    /// Ends the stream and returns all the output since the last Reset.
    std::span<const uint8_t> Finish();
    /// Starts a new stream on the same state and output buffer.
    void Reset();
    /// Decompression refuses to produce more than this (0: no limit).
    void SetOutputLimit(int64_t limit) { outputLimit = limit; }

private:
    void Pump(int flush);

    struct State;
    std::unique_ptr<State> state;
    Mode mode;
    FlexibleStream output;
    bool finished = false;
    int64_t outputLimit = 0;
};

/// Separate types so that each has a pool of its own.
class CompressStream : public DeflateStream {
public:
    CompressStream() : DeflateStream(Mode::Compress) {}
};
class DecompressStream : public DeflateStream {
public:
    DecompressStream() : DeflateStream(Mode::Decompress) {}
};

/// The "platform's own" deflate: zlib's deflateBound plus one-shot calls, no pooled streams.
struct DeflateStreamNative {
    static std::vector<uint8_t> Compress(std::span<const uint8_t> data, int level = 6);
    static std::vector<uint8_t> Decompress(std::span<const uint8_t> data, int64_t outputLimit = 0);
};

class CompressMgr {
public:
    static std::vector<uint8_t> Compress(std::span<const uint8_t> data);
    static std::vector<uint8_t> Compress(std::span<const uint8_t> array, int32_t offset, int32_t count);
    static std::vector<uint8_t> Compress(ExtensibleBuffer<uint8_t>& buffer, int32_t length);
    /// Fails with DeflateError on damaged input or past `outputLimit` bytes (0: no limit).
    static std::vector<uint8_t> Decompress(std::span<const uint8_t> data, int64_t outputLimit = 0);
    static std::vector<uint8_t> Decompress(std::span<const uint8_t> array, int32_t offset, int32_t count);
    static std::vector<uint8_t> Decompress(ExtensibleBuffer<uint8_t>& buffer, int32_t length);

    static std::vector<uint8_t> CompressOnNative(std::span<const uint8_t> data) { return DeflateStreamNative::Compress(data); }
    static std::vector<uint8_t> DecompressOnNative(std::span<const uint8_t> data) { return DeflateStreamNative::Decompress(data); }
};

/// Writers of the first `length` bytes of a byte buffer (no caller in the game).
struct ExtensibleBufferExtensions {
    /// Through a 4096-byte staging array from ArrayPool: full chunks first, then the rest.
    static void WriteToStream(ExtensibleBuffer<uint8_t>& buffer, std::ostream& output, int32_t length);
    /// Straight from the block into a deflate stream.
    static void WriteToStream(ExtensibleBuffer<uint8_t>& buffer, DeflateStream& output, int32_t length);
};

}  // namespace serialization
