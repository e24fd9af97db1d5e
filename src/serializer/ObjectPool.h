#pragma once
// ObjectPool<T>: one process-wide LIFO pool per type, kept in an UncheckedStack of
// capacity 3 behind its own lock. The pool owns what it holds; Request hands ownership out and
// Return takes it back. Return neither resets nor checks for an object already in the pool.

#include "serializer/UncheckedStack.h"

#include <memory>
#include <mutex>

namespace serialization {

template <class T>
class ObjectPool {
public:
    /// The object Request would give next, left in the pool; nullptr when the pool is empty.
    static T* Peak() {
        std::lock_guard lock(Lock());
        return Pool().Count() > 0 ? Pool().Peek().get() : nullptr;
    }
    static std::unique_ptr<T> Request() {
        std::lock_guard lock(Lock());
        if (Pool().Count() > 0) return Pool().Pop();
        return std::make_unique<T>();
    }
    static void Return(std::unique_ptr<T> obj) {
        if (!obj) return;
        std::lock_guard lock(Lock());
        Pool().Push(std::move(obj));
    }
    static int32_t Count() {
        std::lock_guard lock(Lock());
        return Pool().Count();
    }
    /// Empties the pool (tests start from a known state).
    static void Clear() {
        std::lock_guard lock(Lock());
        while (Pool().Count() > 0) Pool().Pop();
    }

private:
    // Never destroyed, so that pooled objects outlive every static that might return to them.
    static UncheckedStack<std::unique_ptr<T>>& Pool() {
        static auto* pool = new UncheckedStack<std::unique_ptr<T>>(3);
        return *pool;
    }
    static std::mutex& Lock() {
        static auto* lock = new std::mutex;
        return *lock;
    }
};

/// Hands a pooled object back when it goes out of scope.
template <class T>
class PooledObject {
public:
    PooledObject() : object(ObjectPool<T>::Request()) {}
    ~PooledObject() { ObjectPool<T>::Return(std::move(object)); }
    PooledObject(const PooledObject&) = delete;
    PooledObject& operator=(const PooledObject&) = delete;
    T& operator*() { return *object; }
    T* operator->() { return object.get(); }

private:
    std::unique_ptr<T> object;
};

}  // namespace serialization
