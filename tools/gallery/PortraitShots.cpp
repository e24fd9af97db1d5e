#include "PortraitShots.h"
#include "ShotSession.h"

#include "engine/templates/Templates.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/windows/UIManager.h"

#include <fmt/format.h>

#include <algorithm>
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
/// The small sheets: figures at half the battle's size.
constexpr int SmallSide = 160;
constexpr int SmallColumns = 6;
constexpr int SmallRows = 10;
constexpr int SmallSpacing = 175;
constexpr int HeroCount = 4;
/// Enemies met through events belong to no map; they are shown on the first map's backdrop.
constexpr int EventMap = 0;
constexpr int LastMap = 3;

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

std::string Stage(const std::string& pictures, int map = 1) {
    return fmt::format(R"(<Window script="GalleryPortraits"><Image anchor="stretch" sprite="Backdrop/Map{}"/>)",
                       map == EventMap ? 1 : map) +
           pictures + "</Window>";
}

/// The enemy table's ids by map, the maps in climbing order and event enemies last.
std::vector<std::pair<int, std::vector<int>>> EnemiesByMap() {
    std::vector<std::pair<int, std::vector<int>>> maps;
    for (int map : {1, 2, 3, EventMap}) {
        std::vector<int> ids;
        for (const auto& row : game::ConfigManager::Instance().Enemy)
            if (row.Map == map || (map == EventMap && (row.Map < 1 || row.Map > LastMap))) ids.push_back(row.ID);
        if (!ids.empty()) maps.emplace_back(map, std::move(ids));
    }
    return maps;
}

/// Shows each picture as a window of its own in place of the last; the start-up's lobby is closed
/// first, so only the pictures are on the canvas.
class PortraitStage {
public:
    explicit PortraitStage(ShotSession& shots) : mShots(shots) {}

    /// Waits for the start-up's lobby, by when the tables are loaded.
    bool Begin() {
        if (!mShots.Reach(game::WinName::Lobby)) return false;
        mShown = game::WinName::Lobby;
        return true;
    }

    void Show(const std::string& name, const std::string& xml) {
        game::UIManager& windows = game::UIManager::Instance();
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
    if (!shots.Begin()) return;
    std::vector<std::string> all;
    int hero = 0;
    for (const auto& [map, enemies] : EnemiesByMap()) {
        const int pages = int((enemies.size() + PairsPerPage - 1) / PairsPerPage);
        for (int page = 0; page < pages; ++page) {
            std::string pictures;
            for (int row = 0; row < PairsPerPage; ++row) {
                const size_t index = size_t(page * PairsPerPage + row);
                if (index >= enemies.size()) break;
                const int y = (PairsPerPage / 2 - row) * PairSpacing;
                pictures += Picture(fmt::format("Player{}", hero++ % HeroCount + 1), -BattleX, y, BattleSide);
                pictures += Picture(fmt::format("Charactor{}", enemies[index]), BattleX, y, BattleSide);
            }
            const std::string mapName = map == EventMap ? "Events" : fmt::format("Map{}", map);
            shots.Show(fmt::format("Portraits-{}-{}", mapName, page + 1), Stage(pictures, map));
        }
        for (int id : enemies) all.push_back(fmt::format("Charactor{}", id));
    }
    for (int figure = 1; figure <= HeroCount; ++figure) all.push_back(fmt::format("Player{}", figure));
    for (int figure = 1; figure <= HeroCount; ++figure) all.push_back(fmt::format("Hero{}", figure));

    const size_t perSheet = size_t(SmallColumns * SmallRows);
    for (size_t first = 0, sheet = 1; first < all.size(); first += perSheet, ++sheet) {
        const size_t count = std::min(perSheet, all.size() - first);
        const int rows = int((count + SmallColumns - 1) / SmallColumns);
        std::string pictures;
        for (size_t i = 0; i < count; ++i) {
            const int column = int(i % SmallColumns), row = int(i / SmallColumns);
            const int x = int((column - (SmallColumns - 1) / 2.0) * SmallSpacing);
            const int y = int(((rows - 1) / 2.0 - row) * SmallSpacing);
            pictures += Picture(all[first + i], x, y, SmallSide);
        }
        shots.Show(fmt::format("Portraits-Small{}", sheet), Stage(pictures));
    }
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
