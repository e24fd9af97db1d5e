#include "CardSheets.h"

#include "ShotSession.h"

#include "battle/deck/CardPickManager.h"
#include "cards/CardModel.h"
#include "engine/templates/Templates.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"
#include "ui/cards/CardCell.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace gallery {
namespace {

/// Three cards a row, each row of faces at level 1 followed by the same cards upgraded, so a
/// face and its upgrade stand one above the other.
constexpr int Columns = 3;
constexpr int RowPairs = 2;
constexpr int FacesPerSheet = Columns * RowPairs * 2;
/// A face is a little under the description window's, room left for the cost badge that stands
/// out over its top-left corner.
constexpr int FaceWidth = 340;
constexpr int FaceHeight = 476;
constexpr int BadgeRoom = 22;
constexpr int RowHeight = FaceHeight + 30;
/// Cards are upgraded once: forging takes only cards of level 1.
constexpr int UpgradedLevel = 2;
/// The sheet's canvas: the game's width, four rows of faces tall.
constexpr eng::SizeInt SheetSize{1080, 2 * RowPairs * RowHeight + 24};

constexpr const char* StageName = "GalleryCardSheet";

class GalleryCardSheet : public game::UIBoxBase {
public:
    static const eng::BindTable<GalleryCardSheet>& Bindings() {
        static const auto table = eng::BindTable<GalleryCardSheet>().Field("cells", &GalleryCardSheet::cells);
        return table;
    }
    std::vector<game::CardCell*> cells;
};

std::string StageXml() {
    std::string faces;
    for (int i = 0; i < FacesPerSheet; ++i) {
        const int column = i % Columns, row = i / Columns;
        faces += fmt::format(
            R"(<Panel anchor="top-left" size="{} {}" at="{} -{}"><Include template="Cells/CardCell" bind="cells"/></Panel>)",
            FaceWidth, FaceHeight, BadgeRoom + column * (FaceWidth + BadgeRoom), BadgeRoom + row * RowHeight);
    }
    return R"(<Window script="GalleryCardSheet"><Image anchor="stretch" sprite="Backdrop/Map1"/>)" + faces +
           "</Window>";
}

void WriteAll(ShotSession& shots) {
    game::UIManager& windows = game::UIManager::Instance();
    if (!shots.Reach(game::WinName::Lobby)) return;
    windows.Close(game::WinName::Lobby);
    windows.Open(StageName);
    if (!shots.Reach(StageName)) return;
    auto& stage = *static_cast<GalleryCardSheet*>(windows.FindWindow(StageName));
    if (stage.cells.size() != size_t(FacesPerSheet)) {
        shots.Fail("the sheet lacks its card faces");
        return;
    }
    std::vector<int> ids;
    for (const auto& row : game::ConfigManager::Instance().Card) ids.push_back(row.ID);
    // Locked cards show their faces too: the sheets are for judging every face.
    for (int id : ids) game::CardPickManager::Instance().UnlockCard(id);

    game::CardModel& cards = game::Model::Instance().Card();
    const size_t cardsPerSheet = size_t(Columns * RowPairs);
    for (size_t first = 0, sheet = 1; first < ids.size(); first += cardsPerSheet, ++sheet) {
        for (int i = 0; i < FacesPerSheet; ++i) {
            const int row = i / Columns;
            const size_t index = first + size_t((row / 2) * Columns + i % Columns);
            game::CardCell& cell = *stage.cells[size_t(i)];
            if (index >= ids.size()) {
                cell.Hide();
                continue;
            }
            const int level = row % 2 == 0 ? 1 : UpgradedLevel;
            cell.Show();
            cell.SetData(cards.CollectCardData(ids[index], level), level, game::ECardDescType::Normal);
        }
        shots.RunSeconds(0.1);
        shots.Snap(fmt::format("Cards-{:02}", sheet));
    }
}

}  // namespace

bool WriteCardSheets(const std::filesystem::path& folder, eng::SizeInt) {
    ShotSession shots(folder, SheetSize);
    game::UIManager::RegisterWindow<GalleryCardSheet>(StageName);
    eng::Templates::Instance().AddText(StageName, StageXml());
    shots.StartGame();
    WriteAll(shots);
    return shots.Ok();
}

}  // namespace gallery
