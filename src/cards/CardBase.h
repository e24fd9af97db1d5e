#pragma once
// A card taking part in the game: the live object of one card copy (table id, unique id, level)
// made by the card model from the copy's row. `CardBase` keeps the copy's identity and row, scales
// the row's numbers by level, composes the card's text and runs the fixed steps of a play around
// each card's own effect: the play's two events, a resolution record before the effect, the effect
// (`ExcuteAsync`), a record after it, and the battle's end-of-card step. It also runs the drop
// step of a card left in the hand at the end of the player's turn: the card's drop effect
// (`OnDropAsync`), then the end-of-card step at the end of the frame. A card class writes only its
// effects; the steps around them are the base's alone.
//
// A play always ends: when the record before the effect comes back inactive or the effect fails,
// the end-of-card step still runs, once, so the card is filed and the battle goes on. The only
// plays that end elsewhere are those whose effect hands its end to a window (`HandEndToWindow`),
// which ends the play on a pick or a close. A drop whose effect fails still ends as well.
//
// The hand-over flag belongs to the play in progress. A copy can be played again while its first
// play still runs (an automatic play files a pending card early, and it may be drawn again); the
// flag then serves the later play, which is harmless while neither effect hands its end over.

#include "engine/tasks/Task.h"
#include "shell/core/Enums.h"

#include <any>
#include <string>
#include <vector>

namespace game {

struct CardConfig;

/// What a play is given; every caller passes an empty list.
using CardArgs = std::vector<std::any>;

/// The values of a row's `Once`: where a played copy goes.
struct CardOnce {
    static constexpr int Normal = 0;
    static constexpr int Exhaust = 1;
    static constexpr int ExhaustAtFirstLevel = 2;
    /// Destroyed at the turn's end while still in the hand.
    static constexpr int Ethereal = 3;
};

class ICardBase {
public:
    virtual ~ICardBase() = default;

    virtual const CardConfig* RefConfig() const = 0;
    virtual void SetRefConfig(const CardConfig* config) = 0;
    virtual int ID() const = 0;
    virtual void SetID(int id) = 0;
    virtual int UID() const = 0;
    virtual void SetUID(int uid) = 0;
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
    /// Whether the hand-choose window lets the card be chosen.
    virtual bool Enable() const = 0;
    virtual void Initialize(int id, int uid, int level) = 0;
    virtual void OnDrop() = 0;
    virtual eng::Task<> OnDropAsync() = 0;
    virtual void Excute(const CardArgs& datas) = 0;
    virtual eng::Task<> ExcuteAsync(CardArgs datas) = 0;
    virtual int GetValue(int index) const = 0;
    virtual std::string GetDesc(ECardDescType descType) = 0;
    virtual void ResetStatus() = 0;
};

class CardBase : public ICardBase {
public:
    const CardConfig* RefConfig() const final { return mConfig; }
    void SetRefConfig(const CardConfig* config) final { mConfig = config; }
    int ID() const final { return mID; }
    void SetID(int id) final { mID = id; }
    int UID() const final { return mUID; }
    void SetUID(int uid) final { mUID = uid; }
    int Level() const final { return mLevel; }
    void SetLevel(int level) final { mLevel = level; }

    bool Enable() const override { return true; }
    /// Sets the identity and the row of `id`, which must exist (logged and left without a row
    /// otherwise).
    void Initialize(int id, int uid, int level) final;
    /// Starts the drop step without a waiter.
    void OnDrop() final;
    /// What the card does when it leaves the hand unplayed; the base does nothing.
    eng::Task<> OnDropAsync() override;
    /// Starts the play without a waiter and returns.
    void Excute(const CardArgs& datas) override;
    /// The card's effect; the base has none.
    eng::Task<> ExcuteAsync(CardArgs datas) override;
    /// Value[index] + UpgradeValue[index] × (Level − 1); 0 (logged) outside the row's lists.
    int GetValue(int index) const final;
    std::string GetDesc(ECardDescType descType) override;
    void ResetStatus() override {}

    /// The play's steps after its events: the record before the effect, the effect, then the
    /// end step. Whatever happens inside, the play ends once, unless a window has taken its end.
    eng::Task<> ExcuteBegin(CardArgs datas);

    /// The row's values at the card's level.
    std::vector<int> Values() const;
    /// Whether this copy is exhausted by its play: `Once` 1, or `Once` 2 at level 1.
    bool ExhaustsOnPlay() const;
    bool IsAbility() const;

    /// The text appended to an exhausting card's description.
    static constexpr int ExhaustText = 159;

protected:
    /// An amount a play may be given as its first argument; no caller gives one, so it is the
    /// card's value `index` then.
    int ArgOrValue(const CardArgs& datas, int index) const;
    /// The effect has opened a window that ends the play itself on a pick or a close.
    void HandEndToWindow() { mHandedOver = true; }
    /// Whether the base text appends the exhaust note.
    bool ShowsExhaustNote() const;
    /// What a hit, or a shield, of `amount` comes to through both combatants' buffs now.
    int PreviewDamage(int amount) const;
    int PreviewShield(int amount) const;
    /// Starts a task without a waiter, in the battle's scope while there is a battle.
    static void StartCardTask(eng::Task<> task, std::string what);

private:
    /// The current play's end belongs to a window.
    bool mHandedOver = false;

    /// The record after the effect, then the battle's end-of-card step.
    eng::Task<> ExcuteEnd();
    /// The battle's end-of-card step; nothing outside a battle.
    static void EndOfCard();
    /// The drop effect, then the end-of-card step at the end of the frame, also when the effect
    /// fails.
    eng::Task<> DropRoad();

    const CardConfig* mConfig = nullptr;
    int mID = 0;
    int mUID = 0;
    int mLevel = 1;
};

}  // namespace game
