// the unchecked stack and list, Split, Logger.

#include "serializer/Serialization.h"

#include <gtest/gtest.h>

#include <any>

namespace {

using namespace serialization;

TEST(UncheckedStack, GrowthOrderAndTrim) {
    UncheckedStack<char> stack;
    // No storage is reserved until the first push, which then makes room for 4.
    EXPECT_EQ(stack.StorageLength(), 0);
    stack.Push('a');
    EXPECT_EQ(stack.StorageLength(), 4);
    stack.Push('b');
    stack.Push('c');
    EXPECT_EQ(stack.ToArray(), (std::vector<char>{'c', 'b', 'a'}));
    std::vector<char> copy(4, '-');
    // Copies from the top down, starting at target index 1; slot 0 is not touched and the three
    // elements exactly fill the rest.
    stack.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::vector<char>{'-', 'c', 'b', 'a'}));
    std::string enumerated;
    auto e = stack.GetEnumerator();
    while (e.MoveNext()) enumerated += e.Current();
    EXPECT_EQ(enumerated, "cba");
    EXPECT_TRUE(stack.Contains('b'));
    stack.TrimExcess();  // 3 is not below int(0.9 * 4) = 3
    EXPECT_EQ(stack.StorageLength(), 4);
    stack.Push('d');
    stack.Push('e');
    // The fourth element fills the storage and the fifth doubles it from 4 to 8.
    EXPECT_EQ(stack.StorageLength(), 8);
    EXPECT_EQ(stack.Pop(), 'e');
    EXPECT_EQ(stack.Storage()[4], '\0');  // the freed slot is cleared
    stack.Pop();
    // Now 3 elements stand against int(0.9 * 8) = 7, so the storage is cut to exactly 3. The
    // earlier call left it alone because the threshold was not undercut.
    stack.TrimExcess();
    EXPECT_EQ(stack.StorageLength(), 3);
    EXPECT_EQ(stack.Peek(), 'c');
    stack.Clear();
    // An empty stack still throws on Pop, whatever the class name suggests.
    EXPECT_THROW(stack.Pop(), std::out_of_range);
    const std::vector<int> values{1, 2, 3};
    // The elements are pushed in order, so the last one, 3, ends on top.
    UncheckedStack<int> fromCollection(values);
    EXPECT_EQ(fromCollection.Peek(), 3);
    EXPECT_FALSE(fromCollection.IsSynchronized());
    EXPECT_EQ(&fromCollection.SyncRoot(), &fromCollection.SyncRoot());
}

TEST(UncheckedList, Operations) {
    UncheckedList<int> list;
    for (int i = 1; i <= 4; ++i) list.Add(i);
    EXPECT_EQ(list.Capacity(), 4);
    EXPECT_EQ(list.RemoveAll([](const int& v) { return v % 2 == 0; }), 2);
    EXPECT_EQ(list.ToArray(), (std::vector<int>{1, 3}));
    const int version = list.Version();
    list.RemoveRange(0, 0);
    // Removing nothing does not count as a change, whereas Clear on an empty list below does.
    // Enumerators depend on such changes, so this decides whether a running loop ends.
    EXPECT_EQ(list.Version(), version);
    UncheckedList<int> empty;
    const int emptyVersion = empty.Version();
    empty.Clear();
    EXPECT_NE(empty.Version(), emptyVersion);

    UncheckedList<char> abc;
    for (char c : {'a', 'b', 'c'}) abc.Add(c);
    // The list is inserted into itself. The source must be read as it was before the gap opened:
    // a, then a b c, then b c.
    abc.InsertRange(1, abc);
    EXPECT_EQ(abc.ToArray(), (std::vector<char>{'a', 'a', 'b', 'c', 'b', 'c'}));

    UncheckedList<int> xs;
    xs.Add(5);
    xs.Add(6);
    std::vector<int> checked;
    EXPECT_EQ(xs.FindLastIndex([&](const int& v) { checked.push_back(v); return false; }), -1);
    // The search runs backwards, so 6 is tested before 5.
    EXPECT_EQ(checked.front(), 6);
    empty.SortBy([](const int& a, const int& b) { return a - b; });
    xs.Insert(0, 9);
    // Needed before BinarySearch, which gives meaningful results only on sorted elements. The
    // insert has just left 9, 5, 6.
    xs.Sort();
    EXPECT_EQ(xs.ToArray(), (std::vector<int>{5, 6, 9}));
    EXPECT_EQ(xs.BinarySearch(6), 1);
    // A miss is any negative number, so callers should test for below zero and not for -1.
    EXPECT_LT(xs.BinarySearch(7), 0);
    EXPECT_EQ(xs.IndexOf(9), 2);
    EXPECT_EQ(xs.LastIndexOf(5), 0);
    EXPECT_EQ(empty.LastIndexOf(5), -1);
    EXPECT_EQ(xs.GetRange(1, 2).ToArray(), (std::vector<int>{6, 9}));
    EXPECT_EQ((xs.ConvertAll<long>([](int v) { return long(v) * 2; }).ToArray()), (std::vector<long>{10, 12, 18}));
    EXPECT_TRUE(xs.Exists([](const int& v) { return v == 9; }));
    EXPECT_EQ(xs.Find([](const int& v) { return v > 5; }), 6);
    EXPECT_EQ(xs.FindAll([](const int& v) { return v > 5; }).Count(), 2);
    // True for an empty list even with a predicate that always fails, since no element contradicts
    // it.
    EXPECT_TRUE(UncheckedList<int>().TrueForAll([](const int&) { return false; }));
    // Gives 9, 6, 5; RemoveAt drops the 9 and Remove the 5, leaving only 6.
    xs.Reverse();
    EXPECT_EQ(xs[0], 9);
    xs.RemoveAt(0);
    EXPECT_TRUE(xs.Remove(5));
    EXPECT_EQ(xs.Count(), 1);
}

TEST(UncheckedList, EnumerationEndsQuietlyWhenTheListChanges) {
    UncheckedList<int> list;
    for (int i = 0; i < 5; ++i) list.Add(i);
    auto e = list.GetEnumerator();
    int seen = 0;
    while (e.MoveNext()) {
        ++seen;
        // The change makes the next MoveNext return false instead of throwing. The loop ends after
        // two of the elements, so a caller gets no sign that the rest was skipped.
        if (seen == 2) list.Add(99);
    }
    EXPECT_EQ(seen, 2);
    int visits = 0;
    list.ForEach([&](int&) { ++visits; list.Add(1); });
    // ForEach follows the same rule: the first callback changes the list and no second visit takes
    // place.
    EXPECT_EQ(visits, 1);
}

TEST(UncheckedList, UntypedAccessAndTheLockingView) {
    UncheckedList<int> list;
    EXPECT_EQ(list.AddUntyped(std::any(5)), 0);
    EXPECT_EQ(list.AddUntyped(std::any()), 1);
    // Adding a value of the wrong type throws, while the lookups below answer false or -1 for one.
    EXPECT_THROW(list.AddUntyped(std::any(std::string("x"))), std::bad_any_cast);
    EXPECT_FALSE(list.ContainsUntyped(std::any(std::string("x"))));
    EXPECT_TRUE(list.ContainsUntyped(std::any(5)));
    EXPECT_EQ(list.IndexOfUntyped(std::any(2.0)), -1);
    auto view = UncheckedList<int>::Synchronized(list);
    view.Add(7);
    // Two untyped adds plus this one; the add that threw left nothing behind.
    EXPECT_EQ(view.Count(), 3);
    EXPECT_EQ(view.Get(2), 7);
    view.RemoveAt(0);
    EXPECT_EQ(view.IndexOf(7), 1);
    EXPECT_FALSE(view.IsReadOnly());
    // The arguments are swapped to give a descending order: for 1 and 2 the result is 2 - 1, which
    // is above zero.
    FunctorComparer<int> comparer([](const int& a, const int& b) { return b - a; });
    EXPECT_GT(comparer.Compare(1, 2), 0);
}

TEST(StringMgr, Split) {
    using Pieces = std::vector<std::u16string>;
    // Empty text gives no pieces at all, not one empty piece. Separators at the start, the end or
    // side by side do produce empty pieces.
    EXPECT_TRUE(StringMgr::Split(u"", u',').empty());
    EXPECT_EQ(StringMgr::Split(u"abc", u','), (Pieces{u"abc"}));
    EXPECT_EQ(StringMgr::Split(u"a,,b", u','), (Pieces{u"a", u"", u"b"}));
    EXPECT_EQ(StringMgr::Split(u",a", u','), (Pieces{u"", u"a"}));
    EXPECT_EQ(StringMgr::Split(u"a,", u','), (Pieces{u"a", u""}));
    std::u16string many;
    for (int i = 0; i < 300; ++i) many += u"x,";
    const Pieces pieces = StringMgr::Split(many, u',');
    // 300 separators give 301 pieces; the last is empty because the text ends with a separator.
    EXPECT_EQ(pieces.size(), 301u);
    EXPECT_EQ(pieces[299], u"x");
    EXPECT_EQ(pieces[300], u"");
}

TEST(Logger, TaggedLinesAndLevels) {
    std::vector<std::pair<Logger::Level, std::string>> lines;
    // The text is copied into a string because a view need not stay valid after the call.
    Logger::SetSink([&](Logger::Level level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    Logger::D("Code Gen", "m");
    Logger::W("careful");
    Logger::E("tag", "bad");
    Logger::LA("dropped");
    Logger::LA("t", "dropped");
    Logger::Assert(false);
    // The sink refers to the local list of lines, so it has to go before the test ends. It also
    // stands ahead of the ASSERT, which leaves the function early on failure.
    Logger::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::make_pair(Logger::Level::Debug, std::string("[Code Gen] m")));
    EXPECT_EQ(lines[1].first, Logger::Level::Warning);
    EXPECT_EQ(lines[2], std::make_pair(Logger::Level::Error, std::string("[tag] bad")));
}

TEST(Utf, RoundTrip) {
    // Mixes ASCII, characters of three UTF-8 bytes and one that needs a surrogate pair in UTF-16
    // and four bytes in UTF-8.
    const std::u16string text = u"Runestair \u7B26\u77F3 \U0001F600";
    EXPECT_EQ(ToUtf16(ToUtf8(text)), text);
    // A lone surrogate has no valid UTF-8 form and becomes U+FFFD, so such text does not survive
    // the round trip.
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
