#pragma once
// UncheckedStack<T>: the storage of every object pool. A growable stack with the
// layout of the platform's stack but no range or empty tests: callers keep their calls in range.
// Only the storage array's own bounds are enforced (an index outside it is an error).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <type_traits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace serialization {

template <class T>
class UncheckedStack {
public:
    static constexpr int32_t _defaultCapacity = 4;

    UncheckedStack() = default;
    explicit UncheckedStack(int32_t capacity) : _array(size_t(capacity)) {}

    /// A collection with a count is copied whole, so its last element ends on top; any other
    /// sequence is pushed element by element into a storage of 4.
    template <class Range>
        requires(!std::is_same_v<std::remove_cvref_t<Range>, UncheckedStack> &&
                 requires(const Range& r) { std::begin(r); std::end(r); })
    explicit UncheckedStack(const Range& collection) {
        if constexpr (requires { std::size(collection); }) {
            _array.assign(std::begin(collection), std::end(collection));
            _size = int32_t(_array.size());
        } else {
            _array.resize(_defaultCapacity);
            for (const auto& item : collection) Push(item);
        }
    }

    int32_t Count() const { return _size; }
    size_t size() const { return size_t(_size); }
    int32_t StorageLength() const { return int32_t(_array.size()); }
    int32_t Version() const { return _version; }
    /// The storage, for tests that check the freed slots.
    const std::vector<T>& Storage() const { return _array; }

    void Push(T item) {
        if (_size == int32_t(_array.size())) {
            std::vector<T> grown(_array.empty() ? size_t(_defaultCapacity) : 2 * _array.size());
            std::move(_array.begin(), _array.begin() + _size, grown.begin());
            _array.swap(grown);
        }
        _array[size_t(_size++)] = std::move(item);
        ++_version;
    }

    T Pop() {
        const size_t top = Slot(_size - 1);
        --_size;
        ++_version;
        T item = std::move(_array[top]);
        _array[top] = T{};
        return item;
    }

    T& Peek() { return _array[Slot(_size - 1)]; }
    const T& Peek() const { return _array[Slot(_size - 1)]; }

    void Clear() {
        for (int32_t i = 0; i < _size; ++i) _array[size_t(i)] = T{};
        _size = 0;
        ++_version;
    }

    bool Contains(const T& item) const {
        for (int32_t i = _size - 1; i >= 0; --i)
            if (_array[size_t(i)] == item) return true;
        return false;
    }

    /// Copies the elements top first into `array` from `arrayIndex`.
    template <class Out>
    void CopyTo(Out& array, int32_t arrayIndex) const {
        for (int32_t i = 0; i < _size; ++i) array.at(size_t(arrayIndex + i)) = _array[size_t(_size - 1 - i)];
    }

    std::vector<T> ToArray() const {
        std::vector<T> out;
        out.reserve(size_t(_size));
        for (int32_t i = _size - 1; i >= 0; --i) out.push_back(_array[size_t(i)]);
        return out;
    }

    void TrimExcess() {
        if (_size < int32_t(double(_array.size()) * 0.9)) {
            std::vector<T> trimmed(std::make_move_iterator(_array.begin()),
                                   std::make_move_iterator(_array.begin() + _size));
            _array.swap(trimmed);
            ++_version;
        }
    }

    bool IsSynchronized() const { return false; }
    /// One lock object per stack, made on first request with an atomic exchange.
    std::mutex& SyncRoot() const {
        std::mutex* root = _syncRoot.load();
        if (!root) {
            auto* made = new std::mutex;
            if (_syncRoot.compare_exchange_strong(root, made)) root = made;
            else delete made;
        }
        return *root;
    }

    /// Enumerates from the top down; ignores changes made meanwhile.
    class Enumerator {
    public:
        explicit Enumerator(const UncheckedStack* stack) : _stack(stack) {}
        bool MoveNext() {
            if (_index == -1) return false;
            if (_index == -2) {
                _index = _stack->_size - 1;
                if (_index < 0) { _index = -1; return false; }
                currentElement = _stack->_array[size_t(_index)];
                return true;
            }
            if (--_index < 0) { currentElement = T{}; _index = -1; return false; }
            currentElement = _stack->_array[size_t(_index)];
            return true;
        }
        const T& Current() const { return currentElement; }
        void Reset() { _index = -2; currentElement = T{}; }
        void Dispose() { _index = -1; }

    private:
        const UncheckedStack* _stack;
        int32_t _index = -2;
        T currentElement{};
    };
    Enumerator GetEnumerator() const { return Enumerator(this); }

    /// Range-for support: top first.
    auto begin() const { return std::make_reverse_iterator(_array.begin() + _size); }
    auto end() const { return std::make_reverse_iterator(_array.begin()); }

    ~UncheckedStack() { delete _syncRoot.load(); }
    UncheckedStack(const UncheckedStack& other) : _array(other._array), _size(other._size) {}
    UncheckedStack& operator=(const UncheckedStack& other) {
        _array = other._array;
        _size = other._size;
        ++_version;
        return *this;
    }
    UncheckedStack(UncheckedStack&& other) noexcept : _array(std::move(other._array)), _size(other._size) { other._size = 0; }
    UncheckedStack& operator=(UncheckedStack&& other) noexcept {
        _array = std::move(other._array);
        _size = other._size;
        other._size = 0;
        ++_version;
        return *this;
    }
    friend bool operator==(const UncheckedStack& a, const UncheckedStack& b) {
        if (a._size != b._size) return false;
        for (int32_t i = 0; i < a._size; ++i)
            if (!(a._array[size_t(i)] == b._array[size_t(i)])) return false;
        return true;
    }

private:
    size_t Slot(int32_t index) const {
        if (index < 0 || size_t(index) >= _array.size()) throw std::out_of_range("Index was outside the bounds of the array.");
        return size_t(index);
    }

    std::vector<T> _array;
    int32_t _size = 0;
    int32_t _version = 0;
    mutable std::atomic<std::mutex*> _syncRoot{nullptr};
};

}  // namespace serialization
