/*
 * Walks the record through its member descriptions, so a field added to an X-macro shows up in the
 * JSON with no change here. RecordJson and Value call each other until only numbers, booleans and
 * strings remain.
 */
#include "shell/save/SaveJson.h"

#include "serializer/Model.h"
#include "serializer/Shared.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Declared ahead because RecordJson needs it for fields and Value needs RecordJson for nested
// records.
template <class T> Json Value(const T& value);

template <class T> Json RecordJson(const T& record) {
    Json object = Json::object();
    serialization::ForEachMember<T>([&](const auto& m) { object[std::string(m.name)] = Value(m.Get(record)); });
    return object;
}

template <class T> Json Value(const T& value) {
    if constexpr (std::is_enum_v<T>) return int64_t(value);
    else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>) return value;
    else if constexpr (serialization::is_string_v<T>) return serialization::ToUtf8(value);
    else if constexpr (serialization::is_list_v<T>) {
        Json array = Json::array();
        for (const auto& e : value) array.push_back(Value(e));
        return array;
    } else if constexpr (serialization::is_map_v<T>) {
        Json object = Json::object();
        // JSON keys must be strings, so key 12 becomes "12"; ordered_json keeps the order of
        // insertion.
        for (const auto& [k, v] : value) object[std::to_string(k)] = Value(v);
        return object;
    } else {
        return RecordJson(value);
    }
}

}  // namespace

nlohmann::ordered_json ToJson(const GameData& record) { return RecordJson(record); }

}  // namespace game
