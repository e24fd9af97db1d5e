#include "Playtest.h"

#include "Battle.h"
#include "RunSetup.h"
#include "Seat.h"
#include "StandIns.h"
#include "WatchHost.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SdlRenderer.h"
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

#include <chrono>
#include <csignal>
#include <exception>
#include <optional>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <random>
#include <sstream>
#include <sys/wait.h>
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

/// The result as lines a parent reads back from a battle's process.
std::string Encode(const BattleResult& result) {
    std::string text = fmt::format("end {} {} {}\n", int(result.End), result.Frames, result.Turns);
    for (const std::string& fault : result.Faults) {
        std::string line = fault;
        for (char& c : line)
            if (c == '\n') c = ' ';
        text += "fault " + line + "\n";
    }
    return text;
}

BattleResult Decode(const std::string& text, bool& complete) {
    BattleResult result;
    complete = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("end ", 0) == 0) {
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

std::string SignalName(int signal) {
    const char* name = strsignal(signal);
    return name ? fmt::format("signal {} ({})", signal, name) : fmt::format("signal {}", signal);
}

/// Plays one battle in a child process; a crash or a hang there becomes a fault here.
BattleResult PlayForked(Seat& seat, const BattlePlan& plan, const Options& options) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        BattleResult failed;
        failed.Faults.push_back(fmt::format("could not make a pipe: {}", std::strerror(errno)));
        return failed;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string text = Encode(PlayBattle(seat, plan, options));
        size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(pipeEnds[1], text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += size_t(n);
        }
        std::fflush(nullptr);
        ::_exit(0);  // the booted game belongs to the parent: nothing of it is torn down here
    }
    ::close(pipeEnds[1]);
    BattleResult failed;
    if (child < 0) {
        ::close(pipeEnds[0]);
        failed.Faults.push_back(fmt::format("could not start the battle's process: {}", std::strerror(errno)));
        return failed;
    }

    std::string text;
    bool hung = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HangWallSeconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            hung = true;
            break;
        }
        pollfd wait{pipeEnds[0], POLLIN, 0};
        if (::poll(&wait, 1, int(left.count())) < 0 && errno != EINTR) break;
        char buffer[4096];
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, size_t(n));
    }
    ::close(pipeEnds[0]);
    if (hung) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    bool complete = false;
    BattleResult result = Decode(text, complete);
    if (hung) result.Faults.push_back(fmt::format("hang: the battle gave no answer in {} wall seconds", HangWallSeconds));
    else if (WIFSIGNALED(status)) result.Faults.push_back("crash: " + SignalName(WTERMSIG(status)));
    else if (!complete || WEXITSTATUS(status) != 0)
        result.Faults.push_back(fmt::format("crash: the battle's process ended with code {}", WEXITSTATUS(status)));
    return result;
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
    if (watched) eng::UICanvas::Install(eng::SdlRenderer::ForWindow(watched->Renderer()));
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

    int exitCode = 0;
    if (!booted || !bootErrors.empty() || enemies.empty() || unknownEnemy || unknownHero || !unknownGifts.empty()) {
        if (!booted) out << "fault: the game did not reach its lobby" << (entry.FatalError() ? ": " + *entry.FatalError() : "") << "\n";
        for (const std::string& error : bootErrors) out << "fault: start-up logged an error: " << error << "\n";
        if (enemies.empty()) out << "fault: the enemy table has no enemy of map 1\n";
        if (unknownEnemy) out << fmt::format("playtest: the enemy table has no enemy {}\n", *options.Enemy);
        if (unknownHero) out << fmt::format("playtest: the hero table has no hero {}\n", *options.Hero);
        for (const std::string& stem : unknownGifts)
            out << fmt::format("playtest: no buff '{}' has both a class and a row to give\n", stem);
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
        for (int i = 0; i < options.Battles; ++i) {
            BattlePlan plan;
            plan.Index = i;
            plan.Seed = BattleSeed(options.Seed, i);
            plan.EnemyId = enemies[size_t(i) % enemies.size()];
            plan.HeroId = heroes[size_t(i) % heroes.size()];
            const std::string replay = ReplayCommand(plan.Seed, plan.EnemyId, plan.HeroId, options);
            if (options.Verbose) out << fmt::format("battle {}: seed {} enemy {} hero {}\n", i, plan.Seed, plan.EnemyId, plan.HeroId) << std::flush;

            BattleResult result;
            if (watched) {
                eng::Audio::Instance().PlayMusic(BattleMusic);
                result = PlayBattle(seat, plan, options);
            } else if (options.InProcess) {
                std::snprintf(gReplayLine, sizeof gReplayLine, "fault: seed %u battle %d enemy %d: crash\n  replay: %s\n",
                              options.Seed, i, plan.EnemyId, replay.c_str());
                for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, OnFatalSignal);
                result = PlayBattle(seat, plan, options);
            } else {
                result = PlayForked(seat, plan, options);
            }
            frames += result.Frames;
            won += result.End == Outcome::Won;
            lost += result.End == Outcome::Lost;
            faults += !result.Faults.empty();
            out << fmt::format("battle {} enemy {} hero {}: {} after {} turns, {:.1f} game s\n", i, plan.EnemyId, plan.HeroId,
                               OutcomeWord(result), result.Turns, double(result.Frames) / eng::HeadlessHost::FramesPerSecond);
            for (const std::string& fault : result.Faults)
                out << fmt::format("fault: seed {} battle {} enemy {}: {}\n", options.Seed, i, plan.EnemyId, fault);
            if (!result.Faults.empty()) out << "  replay: " << replay << "\n";
            out << std::flush;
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
