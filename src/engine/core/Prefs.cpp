/*
 * Keeps preferences in an insertion-ordered map that mirrors one JSON file. The constructor loads
 * the file once, reads are then answered from memory, and a change goes through the map first and
 * Save second. Without a storage, Load and Save return at once and the rest works unchanged.
 */
#include "engine/core/Prefs.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace eng {

// The file keeps each value with its type: {"key": {"int": 1}, "other": {"string": "x"}}.
Prefs::Prefs(Storage* storage, std::string fileName) : mStorage(storage), mFileName(std::move(fileName)) { Load(); }

void Prefs::Load() {
    if (!mStorage) return;
    auto bytes = mStorage->ReadAll(mFileName);
    if (!bytes) return;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("{} is damaged; starting with default preferences", mFileName);
        // Moved aside because the next Save would otherwise write over the damaged file.
        mStorage->Rename(mFileName, mFileName + ".bad");
        return;
    }
    for (auto& [key, entry] : json.items()) {
        // A malformed entry is skipped alone; the other keys still load.
        if (!entry.is_object() || entry.size() != 1) continue;
        // The float test takes any number, so {"float": 2} loads as 2.0, while {"int": 1.5}
        // matches nothing and is dropped.
        if (auto i = entry.find("int"); i != entry.end() && i->is_number_integer())
            mValues[key] = int(i->get<int64_t>());
        else if (auto f = entry.find("float"); f != entry.end() && f->is_number())
            mValues[key] = f->get<float>();
        else if (auto s = entry.find("string"); s != entry.end() && s->is_string())
            mValues[key] = s->get<std::string>();
    }
}

void Prefs::Save() {
    if (!mStorage) return;
    // Made an object explicitly so that an empty store is written as {} and not null, which Load
    // would reject as damaged.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : mValues) {
        if (auto i = std::get_if<int>(&value)) json[key] = {{"int", *i}};
        else if (auto f = std::get_if<float>(&value)) json[key] = {{"float", *f}};
        else json[key] = {{"string", std::get<std::string>(value)}};
    }
    mStorage->WriteAtomic(mFileName, json.dump(1));
}

int Prefs::GetInt(std::string_view key, int fallback) const { return FindInt(key).value_or(fallback); }

// Lets a caller tell a missing key, or one of another type, from a stored number that equals its
// fallback.
std::optional<int> Prefs::FindInt(std::string_view key) const {
    auto found = mValues.find(std::string(key));
    if (found == mValues.end()) return std::nullopt;
    if (auto i = std::get_if<int>(&found->second)) return *i;
    return std::nullopt;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    auto found = mValues.find(std::string(key));
    if (found == mValues.end()) return fallback;
    if (auto f = std::get_if<float>(&found->second)) return *f;
    return fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    auto found = mValues.find(std::string(key));
    if (found == mValues.end()) return std::string(fallback);
    if (auto s = std::get_if<std::string>(&found->second)) return *s;
    return std::string(fallback);
}

// An unchanged value skips the disk write. Equality covers the type too, so replacing int 1 with
// float 1.0 counts as a change and is saved.
void Prefs::Set(std::string_view key, Value value) {
    auto found = mValues.find(std::string(key));
    if (found != mValues.end() && found->second == value) return;
    mValues.insert_or_assign(std::string(key), std::move(value));
    Save();
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) const { return mValues.find(std::string(key)) != mValues.end(); }

void Prefs::DeleteKey(std::string_view key) {
    if (mValues.erase(std::string(key))) Save();
}

void Prefs::DeleteAll() {
    mValues.clear();
    Save();
}

}  // namespace eng
