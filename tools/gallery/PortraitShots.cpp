#include "PortraitShots.h"
#include "ShotSession.h"

#include "engine/templates/Templates.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/windows/UIManager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace gallery {
namespace {

/// The battle's portraits: 3.2 world units square at x = ±2.6, in canvas pixels.
constexpr int BattleSide = 320;
constexpr int BattleX = 260;
/// Pairs stacked down one picture, this far apart.
constexpr int PairsPerPage = 5;
constexpr int PairSpacing = 360;
/// The small sheet: figures at half the battle's size.
constexpr int SmallSide = 160;
constexpr int SmallColumns = 6;
constexpr int SmallSpacing = 175;
constexpr int HeroCount = 4;
constexpr int FirstMap = 1;
constexpr int LastMap = 3;

/// The enemies met on a map, in table order.
std::vector<int> EnemiesOf(int map) {
    std::vector<int> ids;
    for (const game::EnemyConfig& row : game::ConfigManager::Instance().Enemy)
        if (row.Map == map) ids.push_back(row.ID);
    return ids;
}

class GalleryPortraits : public game::UIBoxBase {
public:
    static const eng::BindTable<GalleryPortraits>& Bindings() {
        static const eng::BindTable<GalleryPortraits> table;
        return table;
    }
};

std::string Picture(const std::string& sprite, int x, int y, int side) {
    return fmt::format(R"(<Image anchor="center" size="{0} {0}" at="{1} {2}" sprite="Charactor/{3}"/>)", side, x, y,
                       sprite);
}

std::string Stage(const std::string& pictures, int map = FirstMap) {
    return fmt::format(R"(<Window script="GalleryPortraits"><Image anchor="stretch" sprite="Backdrop/Map{}"/>)", map) +
           pictures + "</Window>";
}

/// Shows each picture as a window of its own in place of the last; the start-up's lobby is closed
/// first, so only the pictures are on the canvas.
class PortraitStage {
public:
    explicit PortraitStage(ShotSession& shots) : mShots(shots) {}

    /// The game has started up, its tables with it, and its lobby is shown; false when it did not.
    bool Ready() {
        if (mShown.empty() && mShots.Reach(game::WinName::Lobby)) mShown = game::WinName::Lobby;
        return !mShown.empty();
    }

    void Show(const std::string& name, const std::string& xml) {
        game::UIManager& windows = game::UIManager::Instance();
        if (!Ready()) return;
        eng::Templates::Instance().AddText(name, xml);
        windows.Close(mShown);
        windows.Open(name);
        mShown = name;
        if (mShots.Reach(name)) mShots.Snap(name);
    }

private:
    ShotSession& mShots;
    std::string mShown;
};

void WriteAll(PortraitStage& shots) {
    if (!shots.Ready()) return;
    // Each map's enemies face the heroes on that map's backdrop, a few pairs to a picture.
    std::vector<std::string> all;
    int picture = 0;
    for (int map = FirstMap; map <= LastMap; ++map) {
        const std::vector<int> enemies = EnemiesOf(map);
        for (size_t first = 0; first < enemies.size(); first += PairsPerPage) {
            std::string pictures;
            for (size_t row = 0; row < PairsPerPage && first + row < enemies.size(); ++row) {
                const size_t index = first + row;
                const int y = (PairsPerPage / 2 - int(row)) * PairSpacing;
                pictures += Picture(fmt::format("Player{}", index % HeroCount + 1), -BattleX, y, BattleSide);
                pictures += Picture(fmt::format("Charactor{}", enemies[index]), BattleX, y, BattleSide);
            }
            shots.Show(fmt::format("Portraits-Battle{}", ++picture), Stage(pictures, map));
        }
        for (int id : enemies) all.push_back(fmt::format("Charactor{}", id));
    }
    for (int hero = 1; hero <= HeroCount; ++hero) all.push_back(fmt::format("Player{}", hero));
    for (int hero = 1; hero <= HeroCount; ++hero) all.push_back(fmt::format("Hero{}", hero));
    std::string pictures;
    const int rows = int((all.size() + SmallColumns - 1) / SmallColumns);
    for (size_t i = 0; i < all.size(); ++i) {
        const int column = int(i % SmallColumns), row = int(i / SmallColumns);
        const int x = int((column - (SmallColumns - 1) / 2.0) * SmallSpacing);
        const int y = int(((rows - 1) / 2.0 - row) * SmallSpacing);
        pictures += Picture(all[i], x, y, SmallSide);
    }
    shots.Show("Portraits-Small", Stage(pictures));
}

}  // namespace

bool WritePortraits(const std::filesystem::path& folder, eng::SizeInt size) {
    ShotSession shots(folder, size);
    game::UIManager::RegisterWindow<GalleryPortraits>("GalleryPortraits");
    shots.StartGame();
    PortraitStage stage(shots);
    WriteAll(stage);
    return shots.Ok();
}

}  // namespace gallery
