#include "PortraitShots.h"
#include "ShotSession.h"

#include "engine/templates/Templates.h"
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
const int MapOneEnemies[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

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

std::string Stage(const std::string& pictures) {
    return R"(<Window script="GalleryPortraits"><Image anchor="stretch" sprite="Backdrop/Map1"/>)" + pictures +
           "</Window>";
}

/// Shows each picture as a window of its own in place of the last; the start-up's lobby is closed
/// first, so only the pictures are on the canvas.
class PortraitStage {
public:
    explicit PortraitStage(ShotSession& shots) : mShots(shots) {}

    void Show(const std::string& name, const std::string& xml) {
        game::UIManager& windows = game::UIManager::Instance();
        if (mShown.empty()) {
            if (!mShots.Reach(game::WinName::Lobby)) return;
            mShown = game::WinName::Lobby;
        }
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
    const int pages = int((std::size(MapOneEnemies) + PairsPerPage - 1) / PairsPerPage);
    for (int page = 0; page < pages; ++page) {
        std::string pictures;
        for (int row = 0; row < PairsPerPage; ++row) {
            const size_t index = size_t(page * PairsPerPage + row);
            if (index >= std::size(MapOneEnemies)) break;
            const int y = (PairsPerPage / 2 - row) * PairSpacing;
            pictures += Picture(fmt::format("Player{}", index % HeroCount + 1), -BattleX, y, BattleSide);
            pictures += Picture(fmt::format("Charactor{}", MapOneEnemies[index]), BattleX, y, BattleSide);
        }
        shots.Show(fmt::format("Portraits-Battle{}", page + 1), Stage(pictures));
    }
    std::vector<std::string> all;
    for (int id : MapOneEnemies) all.push_back(fmt::format("Charactor{}", id));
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
