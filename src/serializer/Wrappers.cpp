/*
 * Keeps one process-wide table from type id to wrapper, filled with the built-in wrappers when it
 * is first used. Lookups and registrations take the same mutex, so both may come from several
 * threads. The list of built-ins is written only during construction and is read without the lock.
 */
#include "serializer/Wrappers.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace serialization {
namespace {

struct Manifest {
    std::mutex lock;
    std::unordered_map<std::type_index, IPeltoWrapper*> wrappers;
    std::vector<IPeltoWrapper*> builtIn;
    // Owns the built-in wrappers alone; the other two containers hold plain pointers. Each object
    // sits on the heap, so those pointers stay valid when this vector grows.
    std::vector<std::unique_ptr<IPeltoWrapper>> owned;

    template <class W>
    void Add(std::string_view name) {
        owned.push_back(std::make_unique<W>(name));
        IPeltoWrapper* w = owned.back().get();
        builtIn.push_back(w);
        wrappers[w->Type().id] = w;
    }
    template <class E>
    void AddKind(std::string_view value, std::string_view array, std::string_view list) {
        Add<ValueWrapper<E>>(value);
        Add<ArrWrapper<E>>(array);
        Add<ListWrapper<E>>(list);
    }

    Manifest() {
        wrappers.reserve(300);
        AddKind<uint8_t>("ByteWrapper", "ByteArrWrapper", "ByteListWrapper");
        AddKind<int8_t>("SByteWrapper", "SByteArrWrapper", "SByteListWrapper");
        AddKind<int16_t>("ShortWrapper", "ShortArrWrapper", "ShortListWrapper");
        AddKind<uint16_t>("UShortWrapper", "UShortArrWrapper", "UShortListWrapper");
        AddKind<int32_t>("IntWrapper", "IntArrWrapper", "IntListWrapper");
        AddKind<uint32_t>("UIntWrapper", "UIntArrWrapper", "UIntListWrapper");
        AddKind<int64_t>("LongWrapper", "LongArrWrapper", "LongListWrapper");
        AddKind<uint64_t>("ULongWrapper", "ULongArrWrapper", "ULongListWrapper");
        AddKind<float>("FloatWrapper", "FloatArrWrapper", "FloatListWrapper");
        AddKind<double>("DoubleWrapper", "DoubleArrWrapper", "DoubleListWrapper");
        AddKind<Decimal>("DecimalWrapper", "DecimalArrWrapper", "DecimalListWrapper");
        // Strings are registered singly because their value wrapper is the nullable one, not the
        // fixed-width ValueWrapper that AddKind would make.
        Add<StringWrapper>("StringWrapper");
        Add<ArrWrapper<NullableString>>("StringArrWrapper");
        Add<ListWrapper<NullableString>>("StringListWrapper");
        AddKind<char16_t>("CharWrapper", "CharArrWrapper", "CharListWrapper");
        // The bool kind: a value is bool, the elements of its collections are Bool8.
        Add<ValueWrapper<bool>>("BoolWrapper");
        Add<ArrWrapper<Bool8>>("BoolArrWrapper");
        Add<ListWrapper<Bool8>>("BoolListWrapper");
        AddKind<DateTime>("DateTimeWrapper", "DateTimeArrWrapper", "DateTimeListWrapper");
    }
};

// A local static is built once, on the first call, even with several threads, so a registration
// made during static initialisation already finds the built-ins in place.
Manifest& M() {
    static Manifest manifest;
    return manifest;
}

}  // namespace

IPeltoWrapper* WrapperManifest::TryGetWrapper(const TypeInfo& type) {
    Manifest& m = M();
    std::lock_guard lock(m.lock);
    auto it = m.wrappers.find(type.id);
    return it == m.wrappers.end() ? nullptr : it->second;
}

void WrapperManifest::AddWrapper(const TypeInfo& type, IPeltoWrapper* wrapper) {
    Manifest& m = M();
    std::lock_guard lock(m.lock);
    // The pointer is stored without taking ownership, so the wrapper must live as long as it can
    // be looked up. Replacing a built-in changes lookups only; BuiltIn still lists the old one.
    m.wrappers[type.id] = wrapper;
}

const std::vector<IPeltoWrapper*>& WrapperManifest::BuiltIn() { return M().builtIn; }

}  // namespace serialization
