#pragma once
// Percentages of the rules, in single precision and in the order each rule gives, then floored
// (or raised) to an integer. The conversion back is checked: a result that is not a number reads
// as 0 and one beyond the integer range as the nearest bound.

#include <cmath>
#include <limits>

namespace game::Percent {

inline constexpr float Whole = 100.0f;

/// A float to int, floored, with NaN as 0 and out-of-range values clamped.
inline int CheckedFloor(float value) {
    if (std::isnan(value)) return 0;
    const float floored = std::floor(value);
    if (floored >= float(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (floored <= float(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(floored);
}
inline int CheckedCeil(float value) { return -CheckedFloor(-value); }

/// floor(a × v / 100), the product taken in float.
inline int FloorPct(int amount, int percent) { return CheckedFloor(float(amount) * float(percent) / Whole); }
/// ceil(a × v / 100), the product taken in float.
inline int CeilPct(int amount, int percent) { return CheckedCeil(float(amount) * float(percent) / Whole); }
/// floor(a × v / 100) where a × v is an integer product and only the quotient is in float.
inline int FloorIntPct(int amount, int percent) { return CheckedFloor(float(amount * percent) / Whole); }
/// floor(f × a) with the factor f = (100 − v) / 100 computed first.
inline int FloorScale(int percentOff, int amount) {
    const float factor = (Whole - float(percentOff)) / Whole;
    return CheckedFloor(factor * float(amount));
}

}  // namespace game::Percent
