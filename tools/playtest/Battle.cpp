#include "Battle.h"

#include "Checks.h"
#include "Players.h"
#include "RunSetup.h"
#include "Screen.h"
#include "Sight.h"
#include "Windows.h"
#include "battle/BattleGame.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "shell/config/WinName.h"
#include "shell/windows/UIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <deque>

namespace playtest {
namespace {

constexpr int FramesPerSecond = eng::HeadlessHost::FramesPerSecond;
/// Nothing a player sees has changed for this long: the battle is stuck.
constexpr int StillFrames = 600 * FramesPerSecond;
/// A battle that has not ended in this long is reported rather than played on for ever.
constexpr int LongestBattleFrames = 3600 * FramesPerSecond;
/// After its end the battle has this long to finish its tasks and open its closing window.
constexpr int EndFrames = 10 * FramesPerSecond;
/// How long the player looks before each decision.
constexpr int ThinkFrames = 6;
/// The local time every battle's clock starts from, plus the battle's seed: the battle's card
/// shuffles are seeded from the local time.
constexpr int64_t BaseTicks = 638'000'000'000'000'000;

/// The pointer as a finger on the board: one event a frame.
class Finger {
public:
    explicit Finger(eng::HeadlessHost& host) : mHost(host) {}

    void Drag(const LinkPath& link, const Sight& sight) {
        using Kind = eng::PointerEvent::Kind;
        for (size_t i = 0; i < link.Cells.size(); ++i)
            mQueue.push_back({i == 0 ? Kind::Down : Kind::Move, 0, 1, sight.At(link.Cells[i]).Screen});
        mQueue.push_back({Kind::Up, 0, 1, sight.At(link.Cells.back()).Screen});
    }
    /// A press and release in place, as on a button.
    void Tap(eng::Vec2 at) {
        using Kind = eng::PointerEvent::Kind;
        mQueue.push_back({Kind::Down, 0, 1, at});
        mQueue.push_back({Kind::Up, 0, 1, at});
    }
    bool Busy() const { return !mQueue.empty(); }
    /// Puts the next event in for the coming frame.
    void Next() {
        if (mQueue.empty()) return;
        mHost.Inject(mQueue.front());
        mQueue.pop_front();
    }

private:
    eng::HeadlessHost& mHost;
    std::deque<eng::PointerEvent> mQueue;
};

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
    Runner(eng::HeadlessHost& host, const BattlePlan& plan, const Options& options)
        : mHost(host), mPlan(plan), mOptions(options), mFinger(host) {
        mPlayer = options.Player == PlayerKind::Careful ? MakeCarefulPlayer() : MakeRandomPlayer(plan.Seed ^ 0x5EED5EEDu);
    }

    BattleResult Run() {
        eng::Engine& engine = eng::Engine::Instance();
        // Every stream and the battle's own generator (seeded from the local time) from the battle's seed.
        eng::RandomStreams::SeedAll(mPlan.Seed);
        mHost.SetLocalTicks(BaseTicks + int64_t(mPlan.Seed));
        eng::Log::TakeCaptured();

        // The mask follows the battle's count of running resolutions: it opens when the count
        // leaves 0 and closes when it returns there, so opens and closes alternate.
        game::BattleGame::MaskObserver = [this](bool shown) {
            if (shown == mMaskShown)
                Fault(shown ? "the mask opened while it was open: the resolution count went wrong"
                            : "the mask closed while it was closed: the resolution count went below 0");
            mMaskShown = shown;
        };
        StartRunBattle(mPlan, mOptions.Difficulty);

        game::BattleGame* battle = game::BattleGame::Instance();
        int still = 0, think = 0, ending = -1;
        while (mResult.Faults.empty() && battle) {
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
        return std::move(mResult);
    }

private:
    /// One decision; returns the frames to wait before the next.
    int Act() {
        const Sight sight = Look();
        // A window waiting for the player is answered first: nothing else can be pressed under it.
        if (std::optional<WindowTap> tap = mWindows.Next(*mPlayer, sight, mResult.Frames)) {
            if (mOptions.Verbose) std::printf("  %.2f s: %s\n", double(mResult.Frames) / FramesPerSecond, tap->What.c_str());
            mFinger.Tap(tap->At);
            return ThinkFrames;
        }
        if (WindowWaiting()) return 1;
        const Action action = mPlayer->Choose(sight);
        if (action.Type == Action::Kind::Wait) return 1;
        if (mOptions.Verbose) std::printf("  %.2f s: %s\n", double(mResult.Frames) / FramesPerSecond, action.Describe().c_str());
        switch (action.Type) {
            case Action::Kind::Link: mFinger.Drag(action.Link, sight); break;
            case Action::Kind::PlayCard: PlayHandCard(action.HandIndex); break;
            case Action::Kind::Draw: PressDraw(); break;
            case Action::Kind::EndTurn: PressEndTurn(); break;
            case Action::Kind::Wait: break;
        }
        return ThinkFrames;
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

    eng::HeadlessHost& mHost;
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

BattleResult PlayBattle(eng::HeadlessHost& host, const BattlePlan& plan, const Options& options) {
    return Runner(host, plan, options).Run();
}

}  // namespace playtest
