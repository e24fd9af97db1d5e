/*
 * Stores elements in a vector whose length is the capacity, while a separate count says how many
 * leading slots are live. Adding and inserting go through EnsureCapacity to grow the vector, and
 * the removing methods close the gap and reset the freed slots to T{}. Edits of the contents raise
 * a version number that enumerators and ForEach compare with the one they started from; changes of
 * capacity, writes through operator[] and SortBy leave it alone. Searching, sorting and copying
 * work on the live slots by default, or on a range the caller gives. The untyped and locked forms
 * forward to the same typed methods.
 */
#pragma once
// UncheckedList<T>: a complete growable list with the operations of the platform's
// list but no tests of its arguments against the count, and an enumerator that ends quietly when
// the list changes underneath it. Nothing in the game uses it; it is the library's surface.
// SynchronizedList is a view that takes the list's lock around each call; FunctorComparer adapts
// a comparison function to a comparer.

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace serialization {

// Compare returns a negative number, zero or a positive number for less, equal or greater. An
// empty function is accepted here and throws std::bad_function_call at the first comparison.
template <class T>
class FunctorComparer {
public:
    explicit FunctorComparer(std::function<int32_t(const T&, const T&)> comparison) : comparison(std::move(comparison)) {}
    int32_t Compare(const T& x, const T& y) const { return comparison(x, y); }

private:
    std::function<int32_t(const T&, const T&)> comparison;
};

template <class T>
class UncheckedList {
public:
    static constexpr int32_t DefaultCapacity = 4;
    using Comparer = std::function<int32_t(const T&, const T&)>;
    using Match = std::function<bool(const T&)>;

    UncheckedList() = default;
    // Fills the vector with default elements up to the capacity while the count stays 0, so T
    // needs a default constructor. Zero or less allocates nothing.
    explicit UncheckedList(int32_t capacity) { if (capacity > 0) items.resize(size_t(capacity)); }
    template <class Range>
        requires(!std::is_same_v<std::remove_cvref_t<Range>, UncheckedList> &&
                 requires(const Range& r) { std::begin(r); std::end(r); })
    explicit UncheckedList(const Range& collection) {
        // With a known length the storage is exactly as long as the input, so the next Add grows
        // it. Without one the elements go through Add, and the capacity doubles from 4.
        if constexpr (requires { std::size(collection); }) {
            items.assign(std::begin(collection), std::end(collection));
            size = int32_t(items.size());
        } else {
            for (const auto& item : collection) Add(item);
        }
    }

    // Size
    int32_t Count() const { return size; }
    size_t Size() const { return size_t(size); }
    int32_t Capacity() const { return int32_t(items.size()); }
    void SetCapacity(int32_t value) {
        if (value == Capacity()) return;
        // TrimExcess on an empty list ends here and gives up the whole storage; the next Add
        // starts again at DefaultCapacity.
        if (value <= 0) { items.clear(); items.shrink_to_fit(); return; }
        std::vector<T> grown(static_cast<size_t>(value));
        // Only the live slots are moved; the rest of the new vector already holds default
        // elements. The version stays as it is, because enumerators work by index and read the new
        // storage without noticing.
        std::move(items.begin(), items.begin() + size, grown.begin());
        items.swap(grown);
    }
    void EnsureCapacity(int32_t min) {
        if (Capacity() < min) {
            // The doubling is done in 64 bits so that it cannot overflow before it is capped at
            // the largest int32_t. A request beyond the double wins: with capacity 8, a min of 28
            // gives 16 first and then 28.
            int64_t next = items.empty() ? DefaultCapacity : int64_t(items.size()) * 2;
            if (next > 2147483647) next = 2147483647;
            if (next < min) next = min;
            SetCapacity(int32_t(next));
        }
    }
    // Reallocates only when more than about a tenth is unused. With capacity 16 the limit is 14.4,
    // cut to 14: a count of 13 trims, a count of 14 does not.
    void TrimExcess() { if (size < int32_t(double(items.size()) * 0.9)) SetCapacity(size); }
    int32_t Version() const { return version; }

    // Elements
    T& operator[](int32_t index) { return items.at(size_t(index)); }
    // at() tests against the capacity, not the count. With 2 elements in a capacity of 4, index 3
    // gives an unused slot, while index 4 or a negative index throws std::out_of_range.
    const T& operator[](int32_t index) const { return items.at(size_t(index)); }
    void Set(int32_t index, T item) { items.at(size_t(index)) = std::move(item); ++version; }
    // The item is taken by value, so adding an element of this same list still works when the
    // growth below replaces the storage.
    void Add(T item) {
        if (size == Capacity()) EnsureCapacity(size + 1);
        items[size_t(size++)] = std::move(item);
        ++version;
    }
    template <class Range> void AddRange(const Range& collection) { InsertRange(size, collection); }
    void Insert(int32_t index, T item) {
        if (size == Capacity()) EnsureCapacity(size + 1);
        // The tail moves one slot up starting from its end, since a forward move would overwrite
        // elements not yet moved. The index runs from 0 to the count; at the count nothing moves
        // and the call appends.
        std::move_backward(items.begin() + index, items.begin() + size, items.begin() + size + 1);
        items.at(size_t(index)) = std::move(item);
        ++size;
        ++version;
    }
    template <class Range> void InsertRange(int32_t index, const Range& collection) {
        // UncheckedList is named separately because it has no lower-case size() for std::size to
        // find.
        if constexpr (std::is_same_v<Range, UncheckedList> || requires { std::size(collection); }) {
            int32_t n;
            if constexpr (std::is_same_v<Range, UncheckedList>) n = collection.Count();
            else n = int32_t(std::size(collection));
            if (n > 0) {
                EnsureCapacity(size + n);
                if (index < size) std::move_backward(items.begin() + index, items.begin() + size, items.begin() + size + n);
                if constexpr (std::is_same_v<Range, UncheckedList>) {
                    // Inserting the list into itself: the move above has already split the source,
                    // so it is copied back in two parts. For [1,2,3] at index 1 the tail 2,3 now
                    // sits in slots 4 and 5; the head 1 is copied to slot 1, then the tail to
                    // slots 2 and 3, giving 1,1,2,3,2,3.
                    if (&collection == this) {
                        std::copy(items.begin(), items.begin() + index, items.begin() + index);
                        std::copy(items.begin() + index + n, items.begin() + size + n, items.begin() + 2 * index);
                        size += n;
                        ++version;
                        return;
                    }
                }
                std::vector<T> temporary(std::begin(collection), std::end(collection));
                std::copy(temporary.begin(), temporary.end(), items.begin() + index);
                size += n;
            }
        } else {
            // The length is unknown, so each element is inserted singly and the index advances to
            // keep the source order. Each Insert raises the version, and the line after the
            // branches raises it once more.
            for (const auto& item : collection) Insert(index++, item);
        }
        ++version;
    }
    void Clear() {
        // Assigning T{} releases what the old elements held, since the slots themselves stay
        // allocated for reuse.
        for (int32_t i = 0; i < size; ++i) items[size_t(i)] = T{};
        size = 0;
        ++version;
    }

    // Removal
    bool Remove(const T& item) {
        const int32_t index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    void RemoveAt(int32_t index) {
        --size;
        // The count is already lowered, so the source range ends at size + 1, the old end.
        // Removing the last element skips the move, and the line below resets the slot that fell
        // free.
        if (index < size) std::move(items.begin() + index + 1, items.begin() + size + 1, items.begin() + index);
        items.at(size_t(size)) = T{};
        ++version;
    }
    void RemoveRange(int32_t index, int32_t count) {
        if (count <= 0) return;
        size -= count;
        // For 5 elements and RemoveRange(1, 2) the count is now 3: slots 3 and 4 move to 1 and 2,
        // then slots 3 and 4 are reset.
        if (index < size) std::move(items.begin() + index + count, items.begin() + size + count, items.begin() + index);
        for (int32_t i = size; i < size + count; ++i) items.at(size_t(i)) = T{};
        ++version;
    }
    int32_t RemoveAll(const Match& match) {
        // Compacts in one pass, asking the predicate once per element: free is the next slot to
        // fill, current the next element to test. Removing the even numbers from [1,2,3,4] starts
        // with free at 1, moves 3 there and leaves a count of 2. When nothing matches, the version
        // does not change.
        int32_t free = 0;
        while (free < size && !match(items[size_t(free)])) ++free;
        if (free >= size) return 0;
        int32_t current = free + 1;
        while (current < size) {
            while (current < size && match(items[size_t(current)])) ++current;
            if (current < size) items[size_t(free++)] = std::move(items[size_t(current++)]);
        }
        for (int32_t i = free; i < size; ++i) items[size_t(i)] = T{};
        const int32_t removed = size - free;
        size = free;
        ++version;
        return removed;
    }

    // Search
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int32_t IndexOf(const T& item) const { return IndexOf(item, 0, size); }
    int32_t IndexOf(const T& item, int32_t index) const { return IndexOf(item, index, size - index); }
    int32_t IndexOf(const T& item, int32_t index, int32_t count) const {
        for (int32_t i = index; i < index + count; ++i)
            if (items.at(size_t(i)) == item) return i;
        return -1;
    }
    int32_t LastIndexOf(const T& item) const { return size == 0 ? -1 : LastIndexOf(item, size - 1, size); }
    int32_t LastIndexOf(const T& item, int32_t index) const { return size == 0 ? -1 : LastIndexOf(item, index, index + 1); }
    // Searches backwards through count slots starting at index: index 4 with count 2 tests slots 4
    // and 3.
    int32_t LastIndexOf(const T& item, int32_t index, int32_t count) const {
        if (size == 0) return -1;
        for (int32_t i = index; i > index - count; --i)
            if (items.at(size_t(i)) == item) return i;
        return -1;
    }
    // The range must already be sorted by the same order. A miss returns the complement of the
    // insertion point, which is always negative: searching [1,3,5] for 4 ends with lo at 2 and
    // returns -3, and ~(-3) is 2 again.
    int32_t BinarySearch(int32_t index, int32_t count, const T& item, const Comparer& comparer) const {
        int32_t lo = index, hi = index + count - 1;
        while (lo <= hi) {
            const int32_t mid = lo + ((hi - lo) >> 1);
            const int32_t order = Compare(comparer, items.at(size_t(mid)), item);
            if (order == 0) return mid;
            if (order < 0) lo = mid + 1;
            else hi = mid - 1;
        }
        return ~lo;
    }
    int32_t BinarySearch(const T& item) const { return BinarySearch(0, size, item, nullptr); }
    int32_t BinarySearch(const T& item, const Comparer& comparer) const { return BinarySearch(0, size, item, comparer); }

    // Predicates
    bool Exists(const Match& match) const { return FindIndex(match) != -1; }
    // Returns a copy, or T{} when nothing matches. A found element equal to T{} looks the same as
    // a miss; FindIndex tells them apart.
    T Find(const Match& match) const {
        for (int32_t i = 0; i < size; ++i) if (match(items[size_t(i)])) return items[size_t(i)];
        return T{};
    }
    T FindLast(const Match& match) const {
        for (int32_t i = size - 1; i >= 0; --i) if (match(items[size_t(i)])) return items[size_t(i)];
        return T{};
    }
    UncheckedList FindAll(const Match& match) const {
        UncheckedList found;
        for (int32_t i = 0; i < size; ++i) if (match(items[size_t(i)])) found.Add(items[size_t(i)]);
        return found;
    }
    int32_t FindIndex(const Match& match) const { return FindIndex(0, size, match); }
    int32_t FindIndex(int32_t startIndex, const Match& match) const { return FindIndex(startIndex, size - startIndex, match); }
    int32_t FindIndex(int32_t startIndex, int32_t count, const Match& match) const {
        for (int32_t i = startIndex; i < startIndex + count; ++i) if (match(items.at(size_t(i)))) return i;
        return -1;
    }
    // On an empty list this passes start -1 and count 0, so the loop does not run and the result
    // is -1.
    int32_t FindLastIndex(const Match& match) const { return FindLastIndex(size - 1, size, match); }
    int32_t FindLastIndex(int32_t startIndex, const Match& match) const { return FindLastIndex(startIndex, startIndex + 1, match); }
    int32_t FindLastIndex(int32_t startIndex, int32_t count, const Match& match) const {
        for (int32_t i = startIndex; i > startIndex - count; --i) if (match(items.at(size_t(i)))) return i;
        return -1;
    }
    bool TrueForAll(const Match& match) const {
        for (int32_t i = 0; i < size; ++i) if (!match(items[size_t(i)])) return false;
        return true;
    }
    void ForEach(const std::function<void(T&)>& action) {
        // The action gets a reference and may change the element in place. If it changes the list
        // through a method that raises the version, the loop stops before the next element.
        const int32_t seen = version;
        for (int32_t i = 0; i < size && version == seen; ++i) action(items[size_t(i)]);
    }

    // Order
    void Reverse() { Reverse(0, size); }
    void Reverse(int32_t index, int32_t count) {
        std::reverse(items.begin() + index, items.begin() + index + count);
        ++version;
    }
    void Sort() { Sort(0, size, nullptr); }
    void Sort(const Comparer& comparer) { Sort(0, size, comparer); }
    void Sort(int32_t index, int32_t count, const Comparer& comparer) {
        // std::sort does not keep the order of equal elements, and the comparer must give a
        // consistent order.
        std::sort(items.begin() + index, items.begin() + index + count,
                  [&](const T& a, const T& b) { return Compare(comparer, a, b) < 0; });
        ++version;
    }
    /// Sorts through a FunctorComparer; does not change the version (as the platform's list).
    void SortBy(const std::function<int32_t(const T&, const T&)>& comparison) {
        if (size == 0) return;
        FunctorComparer<T> comparer(comparison);
        std::sort(items.begin(), items.begin() + size, [&](const T& a, const T& b) { return comparer.Compare(a, b) < 0; });
    }

    // Copies
    std::vector<T> ToArray() const { return std::vector<T>(items.begin(), items.begin() + size); }
    template <class Out> void CopyTo(Out& array, int32_t arrayIndex) const { CopyTo(0, array, arrayIndex, size); }
    template <class Out> void CopyTo(int32_t index, Out& array, int32_t arrayIndex, int32_t count) const {
        // The target must already be long enough, because at() throws instead of growing it;
        // elements copied before that point stay in the target.
        for (int32_t i = 0; i < count; ++i) array.at(size_t(arrayIndex + i)) = items.at(size_t(index + i));
    }
    UncheckedList GetRange(int32_t index, int32_t count) const {
        // The constructor makes the slots but leaves the count at 0, so the elements are assigned
        // directly and the count is set afterwards.
        UncheckedList range(count);
        for (int32_t i = 0; i < count; ++i) range.items[size_t(i)] = items.at(size_t(index + i));
        range.size = count;
        return range;
    }
    template <class TOutput, class Converter> UncheckedList<TOutput> ConvertAll(Converter converter) const {
        UncheckedList<TOutput> out(size);
        for (int32_t i = 0; i < size; ++i) out.Add(converter(items[size_t(i)]));
        return out;
    }
    /// A read-only view: the elements in order, copied.
    const std::vector<T> AsReadOnly() const { return ToArray(); }

    // Enumeration: ends quietly when the list changes.
    class Enumerator {
    public:
        // Keeps a plain pointer, so the list must outlive the enumerator. The version is taken
        // only here: Reset rewinds the index but does not revive an enumerator whose list has
        // changed.
        explicit Enumerator(const UncheckedList* list) : uncheckedList(list), version(list->version) {}
        bool MoveNext() {
            if (version == uncheckedList->version && index < uncheckedList->size) {
                current = uncheckedList->items[size_t(index++)];
                return true;
            }
            current = T{};
            // One past the count keeps later calls returning false until Reset.
            index = uncheckedList->size + 1;
            return false;
        }
        const T& Current() const { return current; }
        void Reset() { index = 0; current = T{}; }
        void Dispose() {}

    private:
        const UncheckedList* uncheckedList;
        int32_t index = 0;
        int32_t version;
        T current{};
    };
    Enumerator GetEnumerator() const { return Enumerator(this); }
    // Plain vector iterators over the live slots, without the version test; a change of capacity
    // invalidates them.
    auto begin() const { return items.begin(); }
    auto end() const { return items.begin() + size; }

    // Untyped list access: a value of another type fails with a cast error; none is accepted.
    int32_t AddUntyped(const std::any& value) {
        // An empty value stands for T{}. The cast throws std::bad_any_cast before Add runs, so a
        // wrong type leaves the list as it was.
        Add(value.has_value() ? std::any_cast<T>(value) : T{});
        return Count() - 1;
    }
    std::any GetUntyped(int32_t index) const { return std::any((*this)[index]); }
    void SetUntyped(int32_t index, const std::any& value) { Set(index, value.has_value() ? std::any_cast<T>(value) : T{}); }
    void InsertUntyped(int32_t index, const std::any& value) { Insert(index, value.has_value() ? std::any_cast<T>(value) : T{}); }
    // The type must match exactly: an int64_t is not compatible with a list of int32_t. The
    // untyped searches and RemoveUntyped test this first, so a wrong type counts as not found
    // instead of throwing.
    static bool IsCompatibleObject(const std::any& value) { return !value.has_value() || value.type() == typeid(T); }
    bool ContainsUntyped(const std::any& value) const {
        return IsCompatibleObject(value) && Contains(value.has_value() ? std::any_cast<T>(value) : T{});
    }
    int32_t IndexOfUntyped(const std::any& value) const {
        return IsCompatibleObject(value) ? IndexOf(value.has_value() ? std::any_cast<T>(value) : T{}) : -1;
    }
    void RemoveUntyped(const std::any& value) { if (IsCompatibleObject(value)) Remove(value.has_value() ? std::any_cast<T>(value) : T{}); }
    bool IsFixedSize() const { return false; }
    bool IsReadOnly() const { return false; }
    bool IsSynchronized() const { return false; }
    std::mutex& SyncRoot() const {
        // Created on first request; call_once lets several threads ask at the same time and get
        // the same mutex.
        std::call_once(syncRootMade, [this] { syncRoot = std::make_unique<std::mutex>(); });
        return *syncRoot;
    }

    /// A view that holds the list's lock for each forwarded call.
    class SynchronizedList {
    public:
        // Views of one list share its mutex, and the list must outlive them. The mutex is not
        // recursive, so a thread that holds SyncRoot must not call a view.
        explicit SynchronizedList(UncheckedList& list) : list(list), root(list.SyncRoot()) {}
        int32_t Count() { std::lock_guard lock(root); return list.Count(); }
        void Add(T item) { std::lock_guard lock(root); list.Add(std::move(item)); }
        void Clear() { std::lock_guard lock(root); list.Clear(); }
        bool Contains(const T& item) { std::lock_guard lock(root); return list.Contains(item); }
        template <class Out> void CopyTo(Out& array, int32_t arrayIndex) { std::lock_guard lock(root); list.CopyTo(array, arrayIndex); }
        bool Remove(const T& item) { std::lock_guard lock(root); return list.Remove(item); }
        // The lock covers only the creation of the enumerator; MoveNext runs without it.
        Enumerator GetEnumerator() { std::lock_guard lock(root); return list.GetEnumerator(); }
        // Returns a copy, so no reference into the storage is used after the lock is released.
        T Get(int32_t index) { std::lock_guard lock(root); return list[index]; }
        void Set(int32_t index, T item) { std::lock_guard lock(root); list.Set(index, std::move(item)); }
        int32_t IndexOf(const T& item) { std::lock_guard lock(root); return list.IndexOf(item); }
        void Insert(int32_t index, T item) { std::lock_guard lock(root); list.Insert(index, std::move(item)); }
        void RemoveAt(int32_t index) { std::lock_guard lock(root); list.RemoveAt(index); }
        bool IsReadOnly() const { return list.IsReadOnly(); }

    private:
        UncheckedList& list;
        std::mutex& root;
    };
    static SynchronizedList Synchronized(UncheckedList& uncheckedList) { return SynchronizedList(uncheckedList); }

    // Written by hand because std::once_flag can be neither copied nor moved. The new list starts
    // at version 0 and makes its own mutex when asked.
    UncheckedList(const UncheckedList& o) : items(o.items), size(o.size) {}
    // Raises the target's own version instead of taking the source's, so enumerators open on the
    // target end.
    UncheckedList& operator=(const UncheckedList& o) { items = o.items; size = o.size; ++version; return *this; }
    // The source's count is cleared because its storage has moved away.
    UncheckedList(UncheckedList&& o) noexcept : items(std::move(o.items)), size(o.size) { o.size = 0; }
    UncheckedList& operator=(UncheckedList&& o) noexcept { items = std::move(o.items); size = o.size; o.size = 0; ++version; return *this; }
    friend bool operator==(const UncheckedList& a, const UncheckedList& b) { return a.ToArray() == b.ToArray(); }

private:
    static int32_t Compare(const Comparer& comparer, const T& a, const T& b) {
        if (comparer) return comparer(a, b);
        // Without a comparer the order comes from operator< alone, tried both ways. A type that
        // lacks it still compiles and throws only when two elements are really compared.
        if constexpr (requires { a < b; }) return a < b ? -1 : (b < a ? 1 : 0);
        else throw std::invalid_argument("no default order for the element type");
    }

    // The length of this vector is the capacity; slots from size onwards are unused.
    std::vector<T> items;
    int32_t size = 0;
    int32_t version = 0;
    mutable std::once_flag syncRootMade;
    mutable std::unique_ptr<std::mutex> syncRoot;
};

}  // namespace serialization
