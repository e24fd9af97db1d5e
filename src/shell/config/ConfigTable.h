#pragma once
// One configuration table: its rows in file order and a lookup by row id. File order is a rule of
// the game (pools, lists and the hero carousel follow it), so the table is only ever walked through
// its row list.

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

template <class Row>
class ConfigTable {
public:
    const Row* Find(int id) const {
        auto found = mIndex.find(id);
        return found == mIndex.end() ? nullptr : &mRows[found->second];
    }
    bool Contains(int id) const { return mIndex.contains(id); }

    /// The row of an id the caller knows to be in the table; any other id is logged and reads as
    /// an empty row.
    const Row& operator[](int id) const {
        if (const Row* row = Find(id)) return *row;
        eng::Log::Error("configuration row {} is missing", id);
        static const Row empty{};
        return empty;
    }

    const std::vector<Row>& Rows() const { return mRows; }
    size_t size() const { return mRows.size(); }
    bool empty() const { return mRows.empty(); }
    auto begin() const { return mRows.begin(); }
    auto end() const { return mRows.end(); }

    /// Appends rows in their order. A row whose id is already taken refuses the whole batch, which
    /// then adds nothing; the message says which id and which rows.
    std::optional<std::string> Add(std::vector<Row> rows) {
        std::unordered_map<int, size_t> added;
        for (size_t i = 0; i < rows.size(); ++i) {
            const int id = rows[i].ID;
            if (auto old = mIndex.find(id); old != mIndex.end())
                return fmt::format("ID {} repeated (row {} and the stored row {})", id, i + 1, old->second + 1);
            if (auto [at, fresh] = added.emplace(id, i); !fresh)
                return fmt::format("ID {} repeated (rows {} and {})", id, at->second + 1, i + 1);
        }
        for (auto& [id, position] : added) mIndex.emplace(id, mRows.size() + position);
        for (auto& row : rows) mRows.push_back(std::move(row));
        return std::nullopt;
    }

    void Clear() {
        mRows.clear();
        mIndex.clear();
    }

    /// Takes the rows of these ids out, keeping the others in their order; an id not in the table
    /// is ignored.
    void Remove(const std::vector<int>& ids) {
        std::vector<Row> kept;
        for (Row& row : mRows)
            if (std::find(ids.begin(), ids.end(), row.ID) == ids.end()) kept.push_back(std::move(row));
        Clear();
        for (size_t i = 0; i < kept.size(); ++i) mIndex.emplace(kept[i].ID, i);
        mRows = std::move(kept);
    }

private:
    std::vector<Row> mRows;
    std::unordered_map<int, size_t> mIndex;
};

/// Reads the rows of a table's text: one object whose member "Value" is the list of rows. Gives
/// the reason when the text is not such a table.
template <class Row>
std::optional<std::string> ParseTableRows(std::string_view text, std::vector<Row>& rows) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        return fmt::format("malformed JSON: {}", error.what());
    }
    if (!root.is_object()) return std::string("the top level is not an object");
    auto value = root.find("Value");
    if (value == root.end()) return std::string("no \"Value\" list");
    if (!value->is_array()) return std::string("\"Value\" is not a list");
    rows.clear();
    rows.reserve(value->size());
    for (size_t i = 0; i < value->size(); ++i) {
        try {
            rows.push_back((*value)[i].template get<Row>());
        } catch (const nlohmann::json::exception& error) {
            return fmt::format("row {} cannot be read: {}", i + 1, error.what());
        }
    }
    return std::nullopt;
}

}  // namespace game
