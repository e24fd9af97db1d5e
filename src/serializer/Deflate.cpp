/*
 * Moves bytes through zlib in both directions, by a reusable stream or by single-use calls. In the
 * stream route, Write hands zlib its input and Pump drains the result in 4096-byte chunks into a
 * FlexibleStream, which Finish then exposes as a span. CompressMgr runs Reset, Write and Finish in
 * that order on a pooled stream and copies the span out. DeflateStreamNative keeps its z_stream on
 * the stack and lets zlib write straight into the returned vector.
 */
#include "serializer/Deflate.h"

#include "serializer/BufferPool.h"
#include "serializer/ObjectPool.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace serialization {

FlexibleStream::FlexibleStream() : buffer(BufferPool::RequestBuffer(InitialSize)) {}

FlexibleStream::~FlexibleStream() { BufferPool::ReturnBuffer(std::move(buffer)); }

void FlexibleStream::Grow(int64_t needed) {
    if (needed <= int64_t(buffer.size())) return;
    if (needed > INT32_MAX) throw std::length_error("a memory stream is limited to 2 GiB");
    // Doubling keeps the copying low over many small writes: a 10240-byte buffer asked for 50000
    // goes 20480, 40960, 81920.
    int64_t next = std::max<int64_t>(int64_t(buffer.size()) * 2, InitialSize);
    while (next < needed) next *= 2;
    // The last doubling can pass the int32_t range that position and length use, so the size is
    // capped; needed is already known to fit.
    buffer.resize(size_t(std::min<int64_t>(next, INT32_MAX)));
}

void FlexibleStream::Write(std::span<const uint8_t> bytes) {
    Grow(int64_t(position) + int64_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer.begin() + position);
    position += int32_t(bytes.size());
    // A write after a Seek back overwrites without shortening: at length 100 and position 20, 30
    // bytes leave position 50 and length 100.
    length = std::max(length, position);
}

int32_t FlexibleStream::Read(std::span<uint8_t> out) {
    const int32_t n = std::min(int32_t(out.size()), length - position);
    if (n <= 0) return 0;
    std::copy_n(buffer.begin() + position, n, out.begin());
    position += n;
    return n;
}

void FlexibleStream::SetLength(int32_t newLength) {
    Grow(newLength);
    length = newLength;
    position = std::min(position, length);
}

// Defined here so that the header needs no zlib.h. The zeroed z_stream makes zlib use its default
// allocators, and it must stay at one address because zlib's internal state points back to it.
struct DeflateStream::State {
    z_stream z{};
};

// The negative window bits select raw deflate with a 32 KiB window: no zlib header and no
// checksum, so both directions must use the same form.
DeflateStream::DeflateStream(Mode mode, int level) : state(std::make_unique<State>()), mode(mode) {
    const int rc = mode == Mode::Compress ? deflateInit2(&state->z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY)
                                          : inflateInit2(&state->z, -15);
    if (rc != Z_OK) throw DeflateError("cannot start a deflate stream");
}

DeflateStream::~DeflateStream() {
    if (mode == Mode::Compress) deflateEnd(&state->z);
    else inflateEnd(&state->z);
}

// Runs zlib until it has used the current input and has no output waiting, or until the stream
// ends. The caller sets next_in and avail_in first.
void DeflateStream::Pump(int flush) {
    uint8_t chunk[4096];
    z_stream& z = state->z;
    for (;;) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        const int rc = mode == Mode::Compress ? deflate(&z, flush) : inflate(&z, flush);
        const size_t produced = sizeof chunk - z.avail_out;
        output.Write(std::span<const uint8_t>(chunk, produced));
        // Checked after each chunk, so a small input that inflates hugely stops soon after the
        // limit instead of filling memory.
        if (outputLimit > 0 && output.Length() > outputLimit) throw DeflateError("the inflated data is larger than allowed");
        if (rc == Z_STREAM_END) { finished = true; return; }
        // Z_BUF_ERROR only means that no progress was possible. It comes up when the previous turn
        // used the last input and filled the chunk exactly; while feeding, that is a normal end,
        // but a decompressor being finished still lacks its end marker.
        if (rc == Z_BUF_ERROR) {
            if (z.avail_in == 0 && flush != Z_FINISH) return;
            if (mode == Mode::Decompress && z.avail_in == 0) throw DeflateError("the deflate data ends early");
            continue;
        }
        if (rc != Z_OK) throw DeflateError(mode == Mode::Compress ? "deflate failed" : "the deflate data is damaged");
        // Room left in the chunk shows that zlib holds back no more output; a full chunk needs
        // another turn even with no input left.
        if (z.avail_in == 0 && z.avail_out != 0 && flush != Z_FINISH) return;
    }
}

void DeflateStream::Write(std::span<const uint8_t> bytes) {
    if (finished) {
        if (mode == Mode::Decompress && !bytes.empty()) return;  // bytes after the end are ignored
    }
    z_stream& z = state->z;
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = uInt(bytes.size());
    if (!finished) Pump(Z_NO_FLUSH);
}

// A repeated call returns the same data, since finished skips the pump. The span points into the
// output buffer and lasts only until the stream is reset or destroyed.
std::span<const uint8_t> DeflateStream::Finish() {
    if (!finished) {
        state->z.next_in = nullptr;
        state->z.avail_in = 0;
        Pump(Z_FINISH);
    }
    return output.Data();
}

// Keeps zlib's allocations and the compression level but clears the output limit, so
// SetOutputLimit has to come after it.
void DeflateStream::Reset() {
    if (mode == Mode::Compress) deflateReset(&state->z);
    else inflateReset(&state->z);
    output.Reset();
    finished = false;
    outputLimit = 0;
}

std::vector<uint8_t> DeflateStreamNative::Compress(std::span<const uint8_t> data, int level) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw DeflateError("cannot start deflate");
    // deflateBound gives the worst-case size, which lets a single Z_FINISH call complete the
    // stream.
    std::vector<uint8_t> out(deflateBound(&z, uLong(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw DeflateError("deflate failed");
    return out;
}

std::vector<uint8_t> DeflateStreamNative::Decompress(std::span<const uint8_t> data, int64_t outputLimit) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) throw DeflateError("cannot start inflate");
    // The inflated size is unknown, so this is a first guess that doubles when full: 100 input
    // bytes start at 400, then 800, then 1600.
    std::vector<uint8_t> out(std::max<size_t>(data.size() * 4, 256));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    int rc = Z_OK;
    size_t done = 0;
    while (rc != Z_STREAM_END) {
        if (done == out.size()) {
            if (outputLimit > 0 && int64_t(out.size()) >= outputLimit) { inflateEnd(&z); throw DeflateError("the inflated data is larger than allowed"); }
            out.resize(out.size() * 2);
        }
        // Recomputed on each turn because the resize may have moved the block.
        z.next_out = out.data() + done;
        z.avail_out = uInt(out.size() - done);
        rc = inflate(&z, Z_NO_FLUSH);
        done = out.size() - z.avail_out;
        // Truncated input returns Z_OK while bytes are still being consumed; the next call can do
        // nothing and ends here.
        if (rc == Z_BUF_ERROR && z.avail_in == 0) { inflateEnd(&z); throw DeflateError("the deflate data ends early"); }
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) { inflateEnd(&z); throw DeflateError("the deflate data is damaged"); }
    }
    inflateEnd(&z);
    out.resize(done);
    return out;
}

std::vector<uint8_t> CompressMgr::Compress(std::span<const uint8_t> data) {
    PooledObject<CompressStream> stream;
    stream->Reset();
    stream->Write(data);
    const auto out = stream->Finish();
    // Copied because the span belongs to the stream, which is given up on return.
    return std::vector<uint8_t>(out.begin(), out.end());
}

std::vector<uint8_t> CompressMgr::Compress(std::span<const uint8_t> array, int32_t offset, int32_t count) {
    return Compress(array.subspan(size_t(offset), size_t(count)));
}

std::vector<uint8_t> CompressMgr::Compress(ExtensibleBuffer<uint8_t>& buffer, int32_t length) {
    return Compress(std::span<const uint8_t>(buffer.AsSpan(0, length)));
}

std::vector<uint8_t> CompressMgr::Decompress(std::span<const uint8_t> data, int64_t outputLimit) {
    PooledObject<DecompressStream> stream;
    stream->Reset();
    stream->SetOutputLimit(outputLimit);
    try {
        stream->Write(data);
        const auto out = stream->Finish();
        return std::vector<uint8_t>(out.begin(), out.end());
    } catch (...) {
        // Drops the partial output and the limit before the stream is given up.
        stream->Reset();
        throw;
    }
}

std::vector<uint8_t> CompressMgr::Decompress(std::span<const uint8_t> array, int32_t offset, int32_t count) {
    return Decompress(array.subspan(size_t(offset), size_t(count)));
}

std::vector<uint8_t> CompressMgr::Decompress(ExtensibleBuffer<uint8_t>& buffer, int32_t length) {
    return Decompress(std::span<const uint8_t>(buffer.AsSpan(0, length)));
}

// A length of 10000 goes out as 4096, 4096 and 1808 bytes; an exact multiple of 4096 has no last
// partial write.
void ExtensibleBufferExtensions::WriteToStream(ExtensibleBuffer<uint8_t>& buffer, std::ostream& output, int32_t length) {
    constexpr int32_t Chunk = 4096;
    std::vector<uint8_t> staging = ArrayPool<uint8_t>::Request(Chunk);
    int32_t done = 0;
    while (length - done >= Chunk) {
        buffer.CopyTo(staging.data(), done, Chunk);
        output.write(reinterpret_cast<const char*>(staging.data()), Chunk);
        done += Chunk;
    }
    if (length > done) {
        buffer.CopyTo(staging.data(), done, length - done);
        output.write(reinterpret_cast<const char*>(staging.data()), length - done);
    }
    ArrayPool<uint8_t>::Return(std::move(staging));
}

// Only feeds the stream; the caller still has to call Finish to complete it.
void ExtensibleBufferExtensions::WriteToStream(ExtensibleBuffer<uint8_t>& buffer, DeflateStream& output, int32_t length) {
    output.Write(std::span<const uint8_t>(buffer.AsSpan(0, length)));
}

}  // namespace serialization
