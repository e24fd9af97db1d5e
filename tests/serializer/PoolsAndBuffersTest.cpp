// object pools, extensible buffers, the array and buffer pools, PowerOf2 and the
// DEFLATE utilities.

#include "serializer/Serialization.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

namespace {

using namespace serialization;

// The id tells which of the returned objects a request hands out.
struct Pooled {
    int id = 0;
};

TEST(ObjectPool, LastReturnedFirstOut) {
    // The pool is static and shared by type, so it is emptied first to make the counts below start
    // at 0.
    ObjectPool<Pooled>::Clear();
    EXPECT_EQ(ObjectPool<Pooled>::Peak(), nullptr);
    EXPECT_EQ(ObjectPool<Pooled>::Count(), 0);
    // Requesting from an empty pool creates an object instead of returning null, unlike Peak.
    auto fresh = ObjectPool<Pooled>::Request();
    ASSERT_TRUE(fresh);
    auto a = std::make_unique<Pooled>(Pooled{1});
    auto b = std::make_unique<Pooled>(Pooled{2});
    // Noted before ownership moves into the pool; it serves only to compare addresses.
    Pooled* rawB = b.get();
    ObjectPool<Pooled>::Return(std::move(a));
    ObjectPool<Pooled>::Return(std::move(b));
    EXPECT_EQ(ObjectPool<Pooled>::Peak(), rawB);
    EXPECT_EQ(ObjectPool<Pooled>::Count(), 2);
    // The object belongs to the temporary and is destroyed at the end of the line. It does not go
    // back by itself, which is why the next request gives id 1 and the count then falls to 0.
    EXPECT_EQ(ObjectPool<Pooled>::Request()->id, 2);
    EXPECT_EQ(ObjectPool<Pooled>::Request()->id, 1);
    EXPECT_EQ(ObjectPool<Pooled>::Count(), 0);
}

TEST(ExtensibleBuffer, GrowsLinearlyAndNeverShrinks) {
    ExtensibleBuffer<uint8_t> buffer;
    EXPECT_EQ(buffer.TotalLength, 128);
    // 127 fits in 128, but the next call shows that a request equal to the current length already
    // grows the buffer by one step, to 256. The argument thus behaves like an index that has to be
    // valid.
    buffer.EnsureCapacity(127);
    EXPECT_EQ(buffer.TotalLength, 128);
    buffer.EnsureCapacity(128);
    EXPECT_EQ(buffer.TotalLength, 256);
    ExtensibleBuffer<uint8_t> other;
    // Set makes room by itself: index 200 lies beyond 128, so one step to 256 is added first.
    other.Set(200, 7);
    EXPECT_EQ(other.TotalLength, 256);
    EXPECT_EQ(other[200], 7);

    // The size given here is also the growth step. Copying 65534 elements leaves the buffer alone;
    // 65535 would just fit, yet adds a step and gives 131070.
    ExtensibleBuffer<uint8_t> big(65535);
    std::vector<uint8_t> data(65535, 1);
    big.CopyFrom(std::span<const uint8_t>(data.data(), 65534), 0, 0, 65534);
    EXPECT_EQ(big.TotalLength, 65535);
    big.CopyFrom(std::span<const uint8_t>(data), 0, 0, 65535);
    EXPECT_EQ(big.TotalLength, 2 * 65535);

    ExtensibleBuffer<int32_t> ints;
    const int32_t values[] = {5, -6, 7};
    ints.CopyFrom(values, 0, 0, 3);
    EXPECT_EQ(ints.sizeOfT, 4);
    EXPECT_EQ(ints.ToArray(0, 3), (std::vector<int32_t>{5, -6, 7}));
    // The arguments are start and length, so the view covers -6 and 7. CopyTo below takes its
    // source start and count in the same order.
    auto view = ints.AsSpan(1, 2);
    EXPECT_EQ(view[0], -6);
    int32_t out[2];
    ints.CopyTo(out, 1, 2);
    EXPECT_EQ(out[1], 7);
}

TEST(PowerOf2, Examples) {
    EXPECT_EQ(PowerOf2::RoundUpToPowerOf2(5), 8);
    EXPECT_EQ(PowerOf2::RoundUpToPowerOf2(8), 8);
    // Zero stays zero, although it is not a power of two.
    EXPECT_EQ(PowerOf2::RoundUpToPowerOf2(0), 0);
    EXPECT_EQ(PowerOf2::RoundUpToPowerOf2(1 << 30), 1 << 30);
    // The next power would be 2^31, which an int32 cannot hold, so the call throws instead of
    // wrapping to a negative number.
    EXPECT_THROW(PowerOf2::RoundUpToPowerOf2((1 << 30) + 1), std::out_of_range);
    EXPECT_THROW(PowerOf2::RoundUpToPowerOf2(-1), std::out_of_range);
    EXPECT_EQ(PowerOf2::GetPower(8), 3);
    EXPECT_EQ(PowerOf2::GetPower(1), 0);
    EXPECT_FALSE(PowerOf2::IsPowerOf2(6));
    EXPECT_TRUE(PowerOf2::IsPowerOf2(64));
}

TEST(BufferPools, BufferAndArrayPools) {
    BufferPool::Clear();
    auto a = BufferPool::RequestBuffer(16);
    EXPECT_EQ(a.size(), 16u);
    BufferPool::ReturnBuffer(std::move(a));
    // The result may be longer than requested, so a caller must keep track of the length it asked
    // for and not rely on size().
    EXPECT_EQ(BufferPool::RequestBuffer(8).size(), 16u);  // the top array is long enough
    EXPECT_EQ(BufferPool::Count(), 0u);
    BufferPool::ReturnBuffer(std::vector<uint8_t>(4));
    EXPECT_EQ(BufferPool::RequestBuffer(32).size(), 32u);  // too short: a new one
    const uint8_t src[] = {1, 2, 3};
    EXPECT_EQ(BufferPool::RequestBuffer(std::span<const uint8_t>(src)), (std::vector<uint8_t>{1, 2, 3}));
    // A length beyond the source is padded with zeros, and a shorter one cuts the copy off, as the
    // next line shows.
    EXPECT_EQ(BufferPool::RequestBuffer(5, src), (std::vector<uint8_t>{1, 2, 3, 0, 0}));
    EXPECT_EQ(BufferPool::RequestBuffer(2, src), (std::vector<uint8_t>{1, 2}));

    auto arr = ArrayPool<int32_t>::Request(10);
    arr[0] = 42;
    ArrayPool<int32_t>::Return(std::move(arr));
    // This pool keeps arrays by their exact length, where BufferPool accepts a longer one.
    EXPECT_EQ(ArrayPool<int32_t>::Count(10), 1u);
    // Returned arrays are not cleared: the 42 is still there. A caller that needs zeros has to
    // write them.
    EXPECT_EQ(ArrayPool<int32_t>::Request(10)[0], 42);
    EXPECT_EQ(ArrayPool<int32_t>::Request(11).size(), 11u);
}

TEST(Deflate, RoundTripsThroughBothPathsAndRefusesDamage) {
    std::vector<uint8_t> data(50000);
    // The pattern repeats every 13 bytes, which lets the data shrink to less than a quarter.
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t((i * 7) % 13);
    const auto packed = CompressMgr::Compress(data);
    EXPECT_LT(packed.size(), data.size() / 4);
    EXPECT_EQ(CompressMgr::Decompress(packed), data);
    // Each side must read what the other wrote, so the two implementations are crossed in both
    // directions.
    EXPECT_EQ(CompressMgr::DecompressOnNative(packed), data);
    EXPECT_EQ(CompressMgr::Decompress(CompressMgr::CompressOnNative(data)), data);
    // The arguments are offset and length, so the bytes from 10 up to but not including 110 are
    // packed.
    EXPECT_EQ(CompressMgr::Decompress(CompressMgr::Compress(data, 10, 100)), std::vector<uint8_t>(data.begin() + 10, data.begin() + 110));
    // The pooled stream is reused for the next call.
    EXPECT_EQ(CompressMgr::Decompress(CompressMgr::Compress(std::vector<uint8_t>{9, 8, 7})), (std::vector<uint8_t>{9, 8, 7}));
    EXPECT_TRUE(CompressMgr::Decompress(CompressMgr::Compress(std::vector<uint8_t>{})).empty());
    ExtensibleBuffer<uint8_t> buffer;
    buffer.CopyFrom(std::span<const uint8_t>(data.data(), 300), 0, 0, 300);
    // The count is passed because the buffer grows in steps and is longer than the 300 bytes in
    // use.
    EXPECT_EQ(CompressMgr::Decompress(CompressMgr::Compress(buffer, 300)), std::vector<uint8_t>(data.begin(), data.begin() + 300));
    // Damaged or cut-off input fails with an error, never reads wild.
    std::vector<uint8_t> cut(packed.begin(), packed.begin() + long(packed.size() / 2));
    EXPECT_THROW(CompressMgr::Decompress(cut), DeflateError);
    // In raw DEFLATE, the low three bits of 0xFF announce a final block of the reserved type 3, so
    // decoding fails at the first header.
    EXPECT_THROW(CompressMgr::Decompress(std::vector<uint8_t>{0xFF, 0xFF, 0xFF}), DeflateError);
    // This stream is intact, but it unpacks to 50000 bytes, far above the 1000 passed here.
    EXPECT_THROW(CompressMgr::Decompress(packed, 1000), DeflateError);
    EXPECT_THROW(DeflateStreamNative::Decompress(cut), DeflateError);
}

TEST(Deflate, StreamWritersAndTheMemoryStream) {
    ExtensibleBuffer<uint8_t> buffer(10000);
    std::vector<uint8_t> data(9000);
    // The values wrap at 256, so the data runs through 0 to 255 again and again.
    std::iota(data.begin(), data.end(), 0);
    buffer.CopyFrom(std::span<const uint8_t>(data), 0, 0, 9000);
    std::ostringstream out;
    // Writes the 9000 bytes in use and not the full 10000 the buffer was created with.
    ExtensibleBufferExtensions::WriteToStream(buffer, out, 9000);
    const std::string text = out.str();
    EXPECT_EQ(std::vector<uint8_t>(text.begin(), text.end()), data);
    DeflateStream stream(DeflateStream::Mode::Compress);
    ExtensibleBufferExtensions::WriteToStream(buffer, stream, 9000);
    // The compressed bytes are taken from Finish, after the last write, because a DEFLATE stream
    // is complete only with its final block.
    const auto packed = stream.Finish();
    EXPECT_EQ(CompressMgr::Decompress(std::vector<uint8_t>(packed.begin(), packed.end())), data);

    FlexibleStream memory;
    EXPECT_EQ(memory.Capacity(), FlexibleStream::InitialSize);
    // More data than is written at once elsewhere in this test; the stream has to take all 20000
    // bytes whatever its starting capacity.
    memory.Write(std::vector<uint8_t>(20000, 3));
    EXPECT_EQ(memory.Length(), 20000);
    memory.Seek(19998);
    uint8_t two[4];
    // Two bytes remain after position 19998, so a read of four returns 2 and raises no error.
    // Callers must use the returned count.
    EXPECT_EQ(memory.Read(two), 2);
}

TEST(ConstMgr, ValuesAndHandles) {
    EXPECT_TRUE(ConstMgr::Null().empty());
    EXPECT_TRUE(ConstMgr::EmptyParam().empty());
    ConstMgr::SetEnableNativeDeflate(false);
    // The flag still reads true after being set to false, so calling the setter is no way to turn
    // the native path off.
    EXPECT_TRUE(ConstMgr::EnableNativeDeflate());
    EXPECT_EQ(ConstMgr::IntType().code, TypeCode::Int32);
    EXPECT_EQ(ConstMgr::ByteListType().kind, TypeKind::List);
    EXPECT_EQ(ConstMgr::ByteArrType().kind, TypeKind::Array);
    EXPECT_EQ(ConstMgr::ListDefType, TypeKind::List);
    EXPECT_EQ(ConstMgr::SizeOfDecimal, 16);
}

}  // namespace
