#pragma once
// An option of an event or of the run start: a small object made from a MapAction row each time
// the option is shown. It describes itself, says whether it may be taken now, and carries out its
// effect on the hero's gold, hit points, deck or equipment, opens a card window, or starts a
// battle. It may carry a follow-up, fixed by the row or drawn from the random drawbacks, that runs
// right after it and whose text may join the option's.
//
// A class writes its effect (`Effect`) and, where it differs from the row's rule, its text and
// condition; the follow-up always runs after the effect, in `Excute`, and nowhere else.

#include <memory>
#include <string>

namespace game {

struct MapActionConfig;

class IMapAction {
public:
    virtual ~IMapAction() = default;

    virtual int ID() const = 0;
    virtual const MapActionConfig* RefConfig() const = 0;
    /// The follow-up, or none.
    virtual IMapAction* NegativeAction() const = 0;
    virtual void SetNegativeAction(std::unique_ptr<IMapAction> action) = 0;
    /// A fixed follow-up's value from its parent's row; a paid option's price.
    virtual int Value() const = 0;
    virtual void SetValue(int value) = 0;

    /// Binds the action to its row; false (logged) when the table has no such row.
    virtual bool Initialize(int nID) = 0;
    /// Called once when the option is made: makes the follow-up, or fixes what the option offers.
    virtual void OnCollect() = 0;
    virtual int GetValue(int nIndex) const = 0;
    virtual bool MatchCondition() const = 0;
    virtual std::string GetDesc() const = 0;
    /// The effect, then the follow-up.
    virtual void Excute() = 0;
};

class MapActionBase : public IMapAction {
public:
    /// The row's `Negative` that draws a random follow-up, and the ids it draws from (the upper
    /// one excluded).
    static constexpr int RandomNegative = 1;
    static constexpr int FirstRandomNegative = -7;
    static constexpr int RandomNegativeEnd = -1;

    /// The row's conditions.
    enum Condition {
        GoldAtLeast = 1,
        HoldsBuff = 2,
        HpAtLeast = 3,
        DeckEmptyOrRareAtLeast = 4,
        DeckEmptyOrFirstLevelCard = 5,
        DeckNotEmpty = 6,
        NoneUnlockedOrEquipUnlocked = 7,
        EquipNotWorn = 8,
    };

    int ID() const final { return mID; }
    const MapActionConfig* RefConfig() const final { return mRow; }
    IMapAction* NegativeAction() const final { return mNegativeAction.get(); }
    void SetNegativeAction(std::unique_ptr<IMapAction> action) final { mNegativeAction = std::move(action); }
    int Value() const final { return mValue; }
    void SetValue(int value) final { mValue = value; }

    bool Initialize(int nID) final;
    void OnCollect() override;
    /// The row's parameter; for a follow-up given a value by its parent, that value at every index.
    int GetValue(int nIndex) const final;
    /// The row's condition.
    bool MatchCondition() const override;
    /// An option's text with a random follow-up's text after it; a follow-up's text filled with
    /// its value or its parameters.
    std::string GetDesc() const override;
    void Excute() final;

protected:
    /// What taking the option does, before its follow-up.
    virtual void Effect() = 0;

    bool IsFollowUp() const { return mID < 0; }
    /// The row's text filled with the values given; the bare text without any.
    std::string DescWith(std::initializer_list<int> values) const;

private:
    int mID = 0;
    const MapActionConfig* mRow = nullptr;
    std::unique_ptr<IMapAction> mNegativeAction;
    int mValue = 0;
};

}  // namespace game
