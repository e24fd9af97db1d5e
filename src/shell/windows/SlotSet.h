#pragma once
// A set of names that enumerates in slot order: a new name takes the slot freed most recently, or
// the next unused slot when none is free. The window manager's sets keep this order because it is
// the order in which closes of many windows at once reach the windows and their listeners.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SlotSet {
public:
    /// False when the name is held already.
    bool Add(std::string_view name) {
        if (Contains(name)) return false;
        if (!mFree.empty()) {
            mSlots[mFree.back()] = std::string(name);
            mFree.pop_back();
        } else {
            mSlots.emplace_back(std::string(name));
        }
        return true;
    }

    bool Remove(std::string_view name) {
        for (size_t i = 0; i < mSlots.size(); ++i)
            if (mSlots[i] && *mSlots[i] == name) {
                mSlots[i].reset();
                mFree.push_back(i);
                return true;
            }
        return false;
    }

    bool Contains(std::string_view name) const {
        for (const auto& slot : mSlots)
            if (slot && *slot == name) return true;
        return false;
    }

    size_t Count() const { return mSlots.size() - mFree.size(); }
    bool Empty() const { return Count() == 0; }

    void Clear() {
        mSlots.clear();
        mFree.clear();
    }

    /// The names in enumeration order, as a copy that stays valid while the set changes.
    std::vector<std::string> Snapshot() const {
        std::vector<std::string> names;
        names.reserve(Count());
        for (const auto& slot : mSlots)
            if (slot) names.push_back(*slot);
        return names;
    }

private:
    std::vector<std::optional<std::string>> mSlots;
    std::vector<size_t> mFree;  // last freed at the back
};

}  // namespace game
