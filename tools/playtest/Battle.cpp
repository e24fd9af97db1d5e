#include "Battle.h"

#include "Checks.h"
#include "Players.h"
#include "RunSetup.h"
#include "Screen.h"
#include "Seat.h"
#include "Sight.h"
#include "Windows.h"
#include "battle/BattleGame.h"
#include "battle/deck/CardPickManager.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "buffs/BuffModel.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/tasks/Scheduler.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>

namespace playtest {
namespace {

/// " (Class id)" of a hand card, for the verbose log, so that a log tells which classes played.
std::string HandCardName(int handIndex) {
    const game::CardList& hand = game::CardPickManager::Instance().ChooseCardList;
    if (handIndex < 0 || size_t(handIndex) >= hand.size() || !hand[size_t(handIndex)]) return "";
    const game::CardConfig* row = game::ConfigManager::Instance().Card.Find(hand[size_t(handIndex)]->ID);
    return row ? fmt::format(" ({} {})", row->ClassName, row->ID) : "";
}

constexpr int FramesPerSecond = eng::HeadlessHost::FramesPerSecond;
/// Nothing a player sees has changed for this long: the battle is stuck.
constexpr int StillFrames = 600 * FramesPerSecond;
/// A battle that has not ended in this long is reported rather than played on for ever.
constexpr int LongestBattleFrames = 3600 * FramesPerSecond;
/// After its end the battle has this long to finish its tasks and open its closing window.
constexpr int EndFrames = 10 * FramesPerSecond;
/// The local time every battle's clock starts from, plus the battle's seed: the battle's card
/// shuffles are seeded from the local time.
constexpr int64_t BaseTicks = 638'000'000'000'000'000;

/// The player's pointer: the gestures of a finger on the screen, one event (or a still frame) a
/// frame, at the seat's pace.
class Finger {
public:
    Finger(Seat& seat, Pace pace) : mSeat(seat), mPace(pace) {}

    /// Presses at the first point, moves through the others and lets go at the last.
    void Drag(const std::vector<eng::Vec2>& points) {
        using Kind = eng::PointerEvent::Kind;
        if (points.empty()) return;
        Travel(points.front());
        Push(Kind::Down, points.front());
        Hold();
        for (size_t i = 1; i < points.size(); ++i) Move(Kind::Move, points[i - 1], points[i]);
        Hold();
        Push(Kind::Up, points.back());
    }
    void Tap(eng::Vec2 at) { Drag({at}); }

    bool Busy() const { return !mQueue.empty(); }
    /// Puts the next event in for the coming frame.
    void Next() {
        if (mQueue.empty()) return;
        if (mQueue.front()) mSeat.Inject(*mQueue.front());
        mQueue.pop_front();
    }

private:
    void Push(eng::PointerEvent::Kind kind, eng::Vec2 at) {
        mQueue.push_back(eng::PointerEvent{kind, 0, 1, at});
        mLast = at;
    }
    void Hold() { mQueue.insert(mQueue.end(), size_t(mPace.HoldFrames), std::nullopt); }
    /// From `from` to `to` in the pace's steps, the last one on `to`.
    void Move(eng::PointerEvent::Kind kind, eng::Vec2 from, eng::Vec2 to) {
        const int steps = std::max(1, mPace.StepFrames);
        for (int k = 1; k <= steps; ++k) {
            const float t = float(k) / float(steps);
            Push(kind, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
    }
    /// A hand seen on screen goes to where it presses next; a headless one is simply there.
    void Travel(eng::Vec2 to) {
        if (mPace.StepFrames <= 1) return;
        if (mLast) Move(eng::PointerEvent::Kind::Move, *mLast, to);
    }

    Seat& mSeat;
    Pace mPace;
    std::deque<std::optional<eng::PointerEvent>> mQueue;
    std::optional<eng::Vec2> mLast;
};

std::vector<eng::Vec2> LinkPoints(const LinkPath& link, const Sight& sight) {
    std::vector<eng::Vec2> points;
    for (const GridCell& cell : link.Cells) points.push_back(sight.At(cell).Screen);
    return points;
}

const char* ClosingWindow(game::EBattleState state) {
    return state == game::EBattleState::Win ? "the battle-win or finish window" : "the battle-fail window";
}

bool ClosingWindowOpen(game::EBattleState state) {
    const game::UIManager& windows = game::UIManager::Instance();
    if (state == game::EBattleState::Win)
        return windows.IsOpen(game::WinName::BattleWin) || windows.IsOpen(game::WinName::Finish) ||
               windows.IsOpen(game::WinName::Lobby);
    return windows.IsOpen(game::WinName::BattleFail);
}

class Runner {
public:
    Runner(Seat& seat, const BattlePlan& plan, const Options& options)
        : mSeat(seat), mPlan(plan), mOptions(options), mFinger(seat, seat.PlayerPace()) {
        mPlayer = options.Player == PlayerKind::Careful ? MakeCarefulPlayer() : MakeRandomPlayer(plan.Seed ^ 0x5EED5EEDu);
    }

    BattleResult Run() {
        eng::Engine& engine = eng::Engine::Instance();
        // Every stream and the battle's own generator (seeded from the local time) from the battle's seed.
        eng::RandomStreams::SeedAll(mPlan.Seed);
        mSeat.SetLocalTicks(BaseTicks + int64_t(mPlan.Seed));
        eng::Log::TakeCaptured();

        // The mask follows the battle's count of running resolutions: it opens when the count
        // leaves 0 and closes when it returns there, so opens and closes alternate.
        game::BattleGame::MaskObserver = [this](bool shown) {
            if (shown == mMaskShown)
                Fault(shown ? "the mask opened while it was open: the resolution count went wrong"
                            : "the mask closed while it was closed: the resolution count went below 0");
            mMaskShown = shown;
        };
        game::BattleGame::StartObserver = [this](game::BattleGame& battle) { GiveGifts(battle); };
        StartRunBattle(mPlan, mOptions.Difficulty, mOptions.Cards);

        game::BattleGame* battle = game::BattleGame::Instance();
        int still = 0, think = 0, ending = -1;
        while (mResult.Faults.empty() && battle) {
            if (mSeat.Stopped()) {
                mResult.Stopped = true;
                break;
            }
            if (mFinger.Busy()) mFinger.Next();
            else if (--think <= 0) think = Act();
            engine.Step();
            ++mResult.Frames;
            Watch();
            still = mProgress.Moved() ? 0 : still + 1;

            const game::EBattleState state = battle->BattleState();
            if (ending < 0 && (state == game::EBattleState::Win || state == game::EBattleState::Fail)) {
                ending = 0;
                mResult.End = state == game::EBattleState::Win ? Outcome::Won : Outcome::Lost;
            }
            if (ending >= 0) {
                if (battle->RunningTasks() == 0 && ClosingWindowOpen(state)) {
                    if (battle->Resolving() || mMaskShown) Fault("the battle ended with a resolution still counted");
                    Linger(engine);
                    break;
                }
                if (++ending > EndFrames) {
                    if (battle->RunningTasks() != 0)
                        Fault(fmt::format("{} of the battle's tasks still run {} s after its end", battle->RunningTasks(),
                                          EndFrames / FramesPerSecond));
                    else
                        Fault(fmt::format("{} did not open after the battle's end", ClosingWindow(state)));
                }
                continue;
            }
            if (still >= StillFrames) Fault(fmt::format("no progress for {} game seconds", StillFrames / FramesPerSecond));
            else if (int(mResult.Frames) >= LongestBattleFrames)
                Fault(fmt::format("the battle has not ended after {} game seconds", LongestBattleFrames / FramesPerSecond));
        }
        mResult.Turns = mTurns;
        game::BattleGame::MaskObserver = nullptr;
        game::BattleGame::StartObserver = nullptr;
        return std::move(mResult);
    }

private:
    /// The buffs of the command line, each given by its holder to itself as the edit mode gives.
    void GiveGifts(game::BattleGame& battle) {
        for (const Gift& gift : mOptions.Gifts) {
            game::Charactor& holder = gift.ToPlayer ? battle.Player : battle.Enemy;
            game::BuffBase* buff = game::Model::Instance().Buff().CollectBuff(gift.Stem, 1, gift.Stacks);
            if (buff && holder.Buff()) holder.Buff()->AddBuff(buff, &holder, &holder);
            else if (buff) buff->Release();
        }
    }

    /// Keeps the battle's last window in view for a person watching.
    void Linger(eng::Engine& engine) {
        for (int i = 0; i < mSeat.PlayerPace().LingerFrames && !mSeat.Stopped(); ++i) engine.Step();
    }

    /// One decision; returns the frames to wait before the next.
    int Act() {
        const Sight sight = Look();
        // A window waiting for the player is answered first: nothing else can be pressed under it.
        if (std::optional<WindowTap> tap = mWindows.Next(*mPlayer, sight, mResult.Frames)) {
            if (mOptions.Verbose) std::printf("  %.2f s: %s\n", double(mResult.Frames) / FramesPerSecond, tap->What.c_str());
            mFinger.Tap(tap->At);
            return mSeat.PlayerPace().ThinkFrames;
        }
        if (WindowWaiting()) return 1;
        const Action action = mPlayer->Choose(sight);
        if (action.Type == Action::Kind::Wait) return 1;
        // A card let go below its line takes a moment back to its slot; the player waits for it.
        const bool onScreen = ScreenShowsParts();
        const CardGrip card = action.Type == Action::Kind::PlayCard && onScreen ? HandCard(action.HandIndex) : CardGrip{};
        if (card.Seen == CardGrip::State::Moving) return 1;
        if (mOptions.Verbose)
            std::printf("  %.2f s: %s%s\n", double(mResult.Frames) / FramesPerSecond, action.Describe().c_str(),
                        action.Type == Action::Kind::PlayCard ? HandCardName(action.HandIndex).c_str() : "");
        // A part the open turn should show and does not is the screen's fault; an impatient
        // press while the battle is busy may find nothing to press.
        const bool shouldShow = sight.ActionsOpen();
        switch (action.Type) {
            case Action::Kind::Link: mFinger.Drag(LinkPoints(action.Link, sight)); break;
            case Action::Kind::PlayCard:
                if (!onScreen) StandInPlayCard(action.HandIndex);
                else if (card.Seen == CardGrip::State::Shown) mFinger.Drag(CardDrag(card));
                else if (shouldShow) Fault(fmt::format("the battle screen shows no cell for hand card {}", action.HandIndex));
                break;
            case Action::Kind::Draw: Press(DrawButton(), &StandInDraw, "draw button", shouldShow); break;
            case Action::Kind::EndTurn: Press(EndTurnButton(), &StandInEndTurn, "end-turn button", shouldShow); break;
            case Action::Kind::Wait: break;
        }
        return mSeat.PlayerPace().ThinkFrames;
    }

    void Press(std::optional<eng::Vec2> button, void (*standIn)(), const char* what, bool shouldShow) {
        if (!ScreenShowsParts()) standIn();
        else if (button) mFinger.Tap(*button);
        else if (shouldShow) Fault(fmt::format("the battle screen shows no {}", what));
    }

    /// Up from the card past its play line, first a little to start the drag.
    static std::vector<eng::Vec2> CardDrag(const CardGrip& card) {
        constexpr float StartShare = 0.15f;
        const eng::Vec2 start{card.At.x + (card.Played.x - card.At.x) * StartShare,
                              card.At.y + (card.Played.y - card.At.y) * StartShare};
        return {card.At, start, card.Played};
    }

    void Watch() {
        if (const game::BattleGame* battle = game::BattleGame::Instance()) {
            mTurns = std::max(mTurns, battle->TurnCount());
            // Turns are counted one by one: the first is turn 1, a relive's turn follows the one
            // before, and no set-up or turn start runs twice; the count returns to 0 at the end.
            const int turn = battle->TurnCount();
            if (turn != mLastTurn && turn != 0 && turn != mLastTurn + 1)
                Fault(fmt::format("the turn count went from {} to {}", mLastTurn, turn));
            mLastTurn = turn;
        }
        std::vector<std::string> errors;
        for (const eng::LogLine& line : eng::Log::TakeCaptured()) {
            if (mOptions.Verbose && line.Level != eng::LogLevel::Info) std::printf("  log: %s\n", line.Text.c_str());
            if (line.Level == eng::LogLevel::Error) errors.push_back(line.Text);
        }
        if (!errors.empty()) {
            std::string what = "logged error: " + errors.front();
            for (size_t i = 1; i < errors.size(); ++i) what += "; then: " + errors[i];
            Fault(what);
        }
        if (!mResult.Faults.empty()) return;
        for (auto check : {&CheckCards, &CheckBoard, &CheckBattle})
            if (auto fault = check()) {
                Fault(*fault);
                return;
            }
    }

    void Fault(std::string what) {
        mResult.Faults.push_back(fmt::format("{} (at {:.2f} game s)", what, double(mResult.Frames) / FramesPerSecond));
    }

    Seat& mSeat;
    BattlePlan mPlan;
    const Options& mOptions;
    Finger mFinger;
    std::unique_ptr<Player> mPlayer;
    WindowAnswers mWindows;
    ProgressWatch mProgress;
    BattleResult mResult;
    int mTurns = 0;
    bool mMaskShown = false;
    int mLastTurn = 0;
};

}  // namespace

BattleResult PlayBattle(Seat& seat, const BattlePlan& plan, const Options& options) {
    return Runner(seat, plan, options).Run();
}

}  // namespace playtest
