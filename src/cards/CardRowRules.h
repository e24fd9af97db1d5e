#pragma once
// What a card class reads of its table row, declared beside the class where it is registered and
// checked when the table loads: how many values, whether one more per buff the row names, and
// whether it looks for the row's first buff. A row that does not fit its class is refused.

#include <string>
#include <string_view>

namespace game {

struct CardRowNeeds {
    /// Values read besides those that go with the row's buffs.
    int Values = 0;
    /// One more value for each buff the row names (its stack count).
    bool ValuePerBuff = false;
    /// Reads the row's first buff, so the row must name one.
    bool NamesABuff = false;

    /// The values a row of `buffs` buffs must have.
    size_t ValueCount(size_t buffs) const { return size_t(Values) + (ValuePerBuff ? buffs : 0); }
};

/// A class that reads `count` values.
inline CardRowNeeds Reads(int count) { return {count, false, false}; }
/// A class that reads `count` values and one more per buff of the row.
inline CardRowNeeds ReadsPerBuff(int count) { return {count, true, true}; }
/// A class that reads `count` values and looks for the row's first buff.
inline CardRowNeeds ReadsWithBuff(int count) { return {count, false, true}; }

class CardRowRules {
public:
    /// Declares a stem's needs; a later declaration replaces an earlier one.
    static void Declare(std::string stem, CardRowNeeds needs);
    static const CardRowNeeds* Find(std::string_view stem);
};

}  // namespace game
