#include "Playtest.h"

#include "Battle.h"
#include "RunSetup.h"
#include "Seat.h"
#include "StandIns.h"
#include "WatchHost.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Storage.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/widgets/UICanvas.h"
#include "buffs/BuffModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/core/LogUtil.h"
#include "shell/core/Model.h"
#include "shell/flow/GameEntry.h"
#include "shell/flow/GameScene.h"
#include "shell/windows/UIManager.h"
#include "ui/GameWindows.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace playtest {
namespace {

/// The boot's own seed: every battle reseeds every stream, so this only has to be fixed.
constexpr uint32_t BootSeed = 1;
constexpr int BootFrames = 600;
/// A battle process that has not answered in this much wall time is stuck outside the game's
/// clock (a loop that never ends a frame) and is stopped.
constexpr int HangWallSeconds = 120;
/// What a watched battle plays to.
constexpr std::string_view BattleMusic = "Battle";

std::string OutcomeWord(const BattleResult& result) {
    if (result.Stopped) return "stopped before its end";
    const Outcome outcome = result.End;
    switch (outcome) {
        case Outcome::Won: return "won";
        case Outcome::Lost: return "lost";
        case Outcome::Unfinished: return "unfinished";
    }
    return "?";
}

/// A data folder of the run's own, in memory when the machine has a memory file system, since
/// the game writes its save with a flush to disk on every state change.
std::filesystem::path FreshDataFolder() {
    std::random_device device;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::filesystem::path folder = base / fmt::format("playtest-{}-{:08x}", ::getpid(), device());
    std::filesystem::create_directories(folder);
    return folder;
}

bool LobbyShown() {
    game::UIBoxBase* lobby = game::UIManager::Instance().FindWindow(game::WinName::Lobby);
    return lobby && lobby->GetNode().ActiveInHierarchy() && !game::UIManager::Instance().IsOpening();
}

/// The result as lines a parent reads back from a battle's process, after what the battle printed.
std::string Encode(const BattleResult& result, const std::string& printed) {
    std::string text;
    std::istringstream printedLines(printed);
    for (std::string line; std::getline(printedLines, line);) text += "say " + line + "\n";
    text += fmt::format("end {} {} {}\n", int(result.End), result.Frames, result.Turns);
    for (const std::string& fault : result.Faults) {
        std::string line = fault;
        for (char& c : line)
            if (c == '\n') c = ' ';
        text += "fault " + line + "\n";
    }
    return text;
}

BattleResult Decode(const std::string& text, bool& complete, std::string& printed) {
    BattleResult result;
    complete = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("say ", 0) == 0) {
            printed += line.substr(4) + "\n";
        } else if (line.rfind("end ", 0) == 0) {
            int end = 0;
            unsigned long long frames = 0;
            if (std::sscanf(line.c_str(), "end %d %llu %d", &end, &frames, &result.Turns) == 3) {
                result.End = Outcome(end);
                result.Frames = frames;
                complete = true;
            }
        } else if (line.rfind("fault ", 0) == 0) {
            result.Faults.push_back(line.substr(6));
        }
    }
    return result;
}

/// One battle process per core that the machine offers.
int DefaultJobs() { return int(std::max(1u, std::thread::hardware_concurrency())); }

std::string SignalName(int signal) {
    const char* name = strsignal(signal);
    return name ? fmt::format("signal {} ({})", signal, name) : fmt::format("signal {}", signal);
}

/// Points a battle's process at a copy of the booted game's files, in a folder of its own inside
/// the run's, so that battles played side by side never write the same file.
void PlayOnCopyOfFiles(int battleIndex) {
    eng::Storage& storage = eng::Engine::Instance().GetHost().DataStorage();
    const std::filesystem::path own = storage.Folder() / fmt::format("battle-{}", battleIndex);
    std::error_code error;
    std::filesystem::create_directories(own, error);
    for (const auto& entry : std::filesystem::directory_iterator(storage.Folder(), error))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), own / entry.path().filename(), error);
    storage.SetFolder(own);
}

/// One battle played in a child process forked from the booted game; a crash or a hang there
/// becomes a fault here. The parent reads the child's answer as it comes and reaps the child once
/// the answer is whole or its time is up.
class BattleProcess {
public:
    /// Forks the child, which plays the battle, writes its answer and ends.
    BattleProcess(Seat& seat, const BattlePlan& plan, const Options& options) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            mFailure = fmt::format("could not make a pipe: {}", std::strerror(errno));
            return;
        }
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            PlayOnCopyOfFiles(plan.Index);
            // What the battle prints goes to the parent with its answer, which prints it in battle
            // order, so battles played side by side never mix their lines.
            FILE* printed = std::tmpfile();
            if (printed) ::dup2(::fileno(printed), STDOUT_FILENO);
            const BattleResult result = PlayBattle(seat, plan, options);
            std::fflush(stdout);
            std::string said;
            if (printed) {
                std::rewind(printed);
                char chunk[4096];
                for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, printed)) > 0;) said.append(chunk, n);
            }
            const std::string text = Encode(result, said);
            size_t written = 0;
            while (written < text.size()) {
                const ssize_t n = ::write(pipeEnds[1], text.data() + written, text.size() - written);
                if (n <= 0) break;
                written += size_t(n);
            }
            std::fflush(nullptr);
            std::error_code ignored;
            std::filesystem::remove_all(eng::Engine::Instance().GetHost().DataStorage().Folder(), ignored);
            ::_exit(0);  // the booted game belongs to the parent: nothing of it is torn down here
        }
        ::close(pipeEnds[1]);
        if (child < 0) {
            ::close(pipeEnds[0]);
            mFailure = fmt::format("could not start the battle's process: {}", std::strerror(errno));
            return;
        }
        mChild = child;
        mPipe = pipeEnds[0];
        mDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(HangWallSeconds);
    }
    BattleProcess(const BattleProcess&) = delete;
    BattleProcess& operator=(const BattleProcess&) = delete;
    ~BattleProcess() {
        if (mPipe >= 0) ::close(mPipe);
        if (mChild > 0) {
            ::kill(mChild, SIGKILL);
            Reap();
        }
    }

    /// The pipe to wait on while the answer is still coming; -1 once it is read.
    int Pipe() const { return mPipe; }
    std::chrono::steady_clock::time_point Deadline() const { return mDeadline; }
    bool Done() const { return mPipe < 0; }

    /// Reads what the child has written so far; at the end of the answer, or past the deadline,
    /// the child is reaped and the battle is done.
    void Read() {
        if (mPipe < 0) return;
        char buffer[4096];
        const ssize_t n = ::read(mPipe, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            StopWhenLate();
            return;
        }
        if (n > 0) {
            mText.append(buffer, size_t(n));
            StopWhenLate();
            return;
        }
        Finish();
    }
    /// Stops a child that has not answered by its deadline.
    void StopWhenLate() {
        if (mPipe < 0 || std::chrono::steady_clock::now() < mDeadline) return;
        mHung = true;
        ::kill(mChild, SIGKILL);
        Finish();
    }

    /// What the battle printed on its way, and its result.
    BattleResult Result(std::string& printed) const {
        BattleResult failed;
        if (mFailure) {
            failed.Faults.push_back(*mFailure);
            return failed;
        }
        bool complete = false;
        BattleResult result = Decode(mText, complete, printed);
        if (mHung) result.Faults.push_back(fmt::format("hang: the battle gave no answer in {} wall seconds", HangWallSeconds));
        else if (WIFSIGNALED(mStatus)) result.Faults.push_back("crash: " + SignalName(WTERMSIG(mStatus)));
        else if (!complete || WEXITSTATUS(mStatus) != 0)
            result.Faults.push_back(fmt::format("crash: the battle's process ended with code {}", WEXITSTATUS(mStatus)));
        return result;
    }

private:
    void Finish() {
        ::close(mPipe);
        mPipe = -1;
        Reap();
    }
    void Reap() {
        while (::waitpid(mChild, &mStatus, 0) < 0 && errno == EINTR) {
        }
        mChild = -1;
    }

    pid_t mChild = -1;
    int mPipe = -1;
    std::chrono::steady_clock::time_point mDeadline;
    std::string mText;
    int mStatus = 0;
    bool mHung = false;
    std::optional<std::string> mFailure;
};

/// Plays the battles in up to `jobs` processes at once and hands each result, with what its
/// battle printed, to `report` in battle order, as soon as it and every battle before it are done.
void PlayForked(Seat& seat, const std::vector<BattlePlan>& plans, const Options& options, int jobs,
                const std::function<void(const BattlePlan&, const std::string& printed, const BattleResult&)>& report) {
    struct Finished {
        std::string Printed;
        BattleResult Result;
    };
    std::map<size_t, std::unique_ptr<BattleProcess>> running;
    std::map<size_t, Finished> finished;
    size_t nextStart = 0, nextReport = 0;
    while (nextReport < plans.size()) {
        for (; nextStart < plans.size() && running.size() < size_t(jobs); ++nextStart)
            running.emplace(nextStart, std::make_unique<BattleProcess>(seat, plans[nextStart], options));

        std::vector<pollfd> waits;
        auto soonest = std::chrono::steady_clock::time_point::max();
        for (const auto& [index, process] : running) {
            if (process->Done()) continue;
            waits.push_back(pollfd{process->Pipe(), POLLIN, 0});
            soonest = std::min(soonest, process->Deadline());
        }
        if (!waits.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(soonest - std::chrono::steady_clock::now());
            if (::poll(waits.data(), nfds_t(waits.size()), int(std::max<int64_t>(0, left.count()) + 1)) < 0 && errno != EINTR)
                std::perror("playtest: poll");
        }
        for (auto& [index, process] : running) {
            const bool ready = std::ranges::any_of(waits, [&](const pollfd& wait) {
                return wait.fd == process->Pipe() && (wait.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
            });
            if (ready) process->Read();
            else process->StopWhenLate();
        }
        for (auto it = running.begin(); it != running.end();) {
            if (!it->second->Done()) {
                ++it;
                continue;
            }
            Finished& done = finished[it->first];
            done.Result = it->second->Result(done.Printed);
            it = running.erase(it);
        }
        for (auto found = finished.find(nextReport); found != finished.end(); found = finished.find(nextReport)) {
            report(plans[nextReport], found->second.Printed, found->second.Result);
            finished.erase(found);
            ++nextReport;
        }
    }
}

/// Written by the signal handler of an in-process run: the replay of the battle being played.
char gReplayLine[512];

void OnFatalSignal(int signal) {
    (void)!::write(STDERR_FILENO, gReplayLine, std::strlen(gReplayLine));
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

int RunPlaytest(const Options& options, std::ostream& out) {
    eng::Log::SetEchoToStderr(false);
    eng::Log::SetCapture(true);
    game::LogUtil::LogErrorEnable = true;

    const std::filesystem::path dataFolder = FreshDataFolder();
    // Headless, or in a real window that the person watching sees the player play in.
    std::unique_ptr<eng::Host> ownedHost;
    std::optional<HeadlessSeat> headlessSeat;
    WatchHost* watched = nullptr;
    if (options.Watch) {
        try {
            auto window = std::make_unique<WatchHost>(dataFolder);
            watched = window.get();
            ownedHost = std::move(window);
        } catch (const std::exception& error) {
            out << "playtest: --watch needs a window: " << error.what() << "\n";
            std::error_code ignored;
            std::filesystem::remove_all(dataFolder, ignored);
            return 2;
        }
    } else {
        auto headless = std::make_unique<eng::HeadlessHost>(dataFolder);
        headlessSeat.emplace(*headless);
        ownedHost = std::move(headless);
    }
    Seat& seat = watched ? static_cast<Seat&>(*watched) : *headlessSeat;
    eng::Engine& engine = eng::Engine::Boot(std::move(ownedHost), BootSeed);
    if (watched) eng::UICanvas::Install(watched->MakeRenderer());
    else eng::UICanvas::Install();
    eng::AtlasLibrary::Instance().LoadNow("Common");
    if (watched) eng::Audio::Instance().Preload();
    game::RegisterGameWindows();
    RegisterStandIns();
    const game::GameEntry& entry = game::BuildGameScene();
    const bool booted = engine.RunUntil([&] { return LobbyShown() || entry.FatalError(); }, BootFrames) && !entry.FatalError();

    std::vector<std::string> bootErrors;
    for (const eng::LogLine& line : eng::Log::TakeCaptured())
        if (line.Level == eng::LogLevel::Error) bootErrors.push_back(line.Text);
    const std::vector<int> enemies = options.Enemy ? std::vector<int>{*options.Enemy} : MapOneEnemies();
    std::vector<int> heroes = options.Hero ? std::vector<int>{*options.Hero} : UnlockedHeroes();
    if (heroes.empty()) heroes.push_back(1);

    const game::ConfigManager& tables = game::ConfigManager::Instance();
    const bool unknownEnemy = booted && options.Enemy && !tables.Enemy.Contains(*options.Enemy);
    const bool unknownHero = booted && options.Hero && !tables.Charactor.Contains(*options.Hero);
    std::vector<std::string> unknownGifts;
    for (const Gift& gift : options.Gifts)
        if (booted && (!game::BuffModel::Registry().Contains(gift.Stem) ||
                       game::Model::Instance().Buff().GetBuffIDByName(gift.Stem) == 0))
            unknownGifts.push_back(gift.Stem);

    std::vector<int> unknownCards;
    for (int card : options.Cards)
        if (booted && !tables.Card.Contains(card)) unknownCards.push_back(card);

    int exitCode = 0;
    if (!booted || !bootErrors.empty() || enemies.empty() || unknownEnemy || unknownHero || !unknownGifts.empty() ||
        !unknownCards.empty()) {
        if (!booted) out << "fault: the game did not reach its lobby" << (entry.FatalError() ? ": " + *entry.FatalError() : "") << "\n";
        for (const std::string& error : bootErrors) out << "fault: start-up logged an error: " << error << "\n";
        if (enemies.empty()) out << "fault: the enemy table has no enemy of map 1\n";
        if (unknownEnemy) out << fmt::format("playtest: the enemy table has no enemy {}\n", *options.Enemy);
        if (unknownHero) out << fmt::format("playtest: the hero table has no hero {}\n", *options.Hero);
        for (const std::string& stem : unknownGifts)
            out << fmt::format("playtest: no buff '{}' has both a class and a row to give\n", stem);
        for (int card : unknownCards) out << fmt::format("playtest: the card table has no card {}\n", card);
        exitCode = 2;
    } else {
        if (options.Verbose) {
            std::string names;
            for (std::string_view name : StoodIn()) names += fmt::format(" {}", name);
            out << "windows played by stand-ins:" << names << "\n";
        }
        int won = 0, lost = 0, faults = 0;
        uint64_t frames = 0;
        const auto start = std::chrono::steady_clock::now();
        std::vector<BattlePlan> plans;
        for (int i = 0; i < options.Battles; ++i) {
            BattlePlan& plan = plans.emplace_back();
            plan.Index = i;
            plan.Seed = BattleSeed(options.Seed, i);
            plan.EnemyId = enemies[size_t(i) % enemies.size()];
            plan.HeroId = heroes[size_t(i) % heroes.size()];
        }
        auto replayOf = [&](const BattlePlan& plan) { return ReplayCommand(plan.Seed, plan.EnemyId, plan.HeroId, options); };
        auto announce = [&](const BattlePlan& plan) {
            if (options.Verbose)
                out << fmt::format("battle {}: seed {} enemy {} hero {}\n", plan.Index, plan.Seed, plan.EnemyId, plan.HeroId) << std::flush;
        };
        auto report = [&](const BattlePlan& plan, const BattleResult& result) {
            frames += result.Frames;
            won += result.End == Outcome::Won;
            lost += result.End == Outcome::Lost;
            faults += !result.Faults.empty();
            out << fmt::format("battle {} enemy {} hero {}: {} after {} turns, {:.1f} game s\n", plan.Index, plan.EnemyId,
                               plan.HeroId, OutcomeWord(result), result.Turns,
                               double(result.Frames) / eng::HeadlessHost::FramesPerSecond);
            for (const std::string& fault : result.Faults)
                out << fmt::format("fault: seed {} battle {} enemy {}: {}\n", options.Seed, plan.Index, plan.EnemyId, fault);
            if (!result.Faults.empty()) out << "  replay: " << replayOf(plan) << "\n";
            out << std::flush;
        };

        if (watched || options.InProcess) {
            // One battle, played here: in the window, or under a debugger.
            const BattlePlan& plan = plans.front();
            announce(plan);
            if (watched) {
                eng::Audio::Instance().PlayMusic(BattleMusic);
            } else {
                std::snprintf(gReplayLine, sizeof gReplayLine, "fault: seed %u battle %d enemy %d: crash\n  replay: %s\n",
                              options.Seed, plan.Index, plan.EnemyId, replayOf(plan).c_str());
                for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, OnFatalSignal);
            }
            report(plan, PlayBattle(seat, plan, options));
        } else {
            const int jobs = options.Jobs ? *options.Jobs : DefaultJobs();
            PlayForked(seat, plans, options, jobs, [&](const BattlePlan& plan, const std::string& printed, const BattleResult& result) {
                announce(plan);
                out << printed;
                report(plan, result);
            });
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double gameSeconds = double(frames) / eng::HeadlessHost::FramesPerSecond;
        out << fmt::format("{:.0f} game seconds per wall second\n", wall > 0 ? gameSeconds / wall : 0.0);
        out << fmt::format("{} battles, {} won, {} lost, {} faults\n", options.Battles, won, lost, faults);
        exitCode = faults == 0 ? 0 : 1;
    }

    eng::Engine::Shutdown();
    eng::Log::SetCapture(false);
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    return exitCode;
}

}  // namespace playtest
