/*
 * Pictures each row of the card table at two levels, six faces to a page, in a window made for the
 * purpose. The window's class and its template are registered under one shared name before the
 * game starts. Once the lobby is up, that window replaces it, and the same six cells are refilled
 * and captured page after page.
 */
#include "CardFaceShots.h"

#include "ShotSession.h"

#include "cards/CardModel.h"
#include "engine/templates/Templates.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"
#include "ui/cards/CardCell.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace gallery {

namespace {

constexpr const char* SheetName = "GalleryCardSheet";
/// Six faces at reading size, two across and three down.
constexpr const char* SheetXml = R"(
<Window script="GalleryCardSheet">
  <Image anchor="stretch" sprite="Backdrop/Map1"/>
  <Panel anchor="center" size="400 560" at="-220 600"><Include template="Cells/CardCell" bind="cells"/></Panel>
  <Panel anchor="center" size="400 560" at="220 600"><Include template="Cells/CardCell" bind="cells"/></Panel>
  <Panel anchor="center" size="400 560" at="-220 0"><Include template="Cells/CardCell" bind="cells"/></Panel>
  <Panel anchor="center" size="400 560" at="220 0"><Include template="Cells/CardCell" bind="cells"/></Panel>
  <Panel anchor="center" size="400 560" at="-220 -600"><Include template="Cells/CardCell" bind="cells"/></Panel>
  <Panel anchor="center" size="400 560" at="220 -600"><Include template="Cells/CardCell" bind="cells"/></Panel>
</Window>)";
// Must equal the number of CardCell includes in SheetXml. Being even, it also keeps a card's two
// levels on one page.
constexpr size_t FacesPerSheet = 6;
constexpr int UpgradedLevel = 2;

class GalleryCardSheet : public game::UIBoxBase {
public:
    static const eng::BindTable<GalleryCardSheet>& Bindings() {
        // The name matches bind="cells" in the template, where all six includes share it, so one
        // vector takes them all.
        static const auto table = eng::BindTable<GalleryCardSheet>().Field("cells", &GalleryCardSheet::cells);
        return table;
    }
    std::vector<game::CardCell*> cells;
};

void WriteAll(ShotSession& shots) {
    game::UIManager& windows = game::UIManager::Instance();
    if (!shots.Reach(game::WinName::Lobby)) return;
    windows.Close(game::WinName::Lobby);
    windows.Open(SheetName);
    if (!shots.Reach(SheetName)) return;
    // The cast is unchecked and relies on SheetName being registered with this very class.
    auto& sheet = *static_cast<GalleryCardSheet*>(windows.FindWindow(SheetName));
    if (sheet.cells.size() != FacesPerSheet) {
        shots.Fail("the card sheet has not six faces");
        return;
    }
    // Each card at level 1 beside itself upgraded, in table order.
    std::vector<game::CardData> faces;
    game::CardModel& model = game::Model::Instance().Card();
    for (const game::CardConfig& row : game::ConfigManager::Instance().Card)
        for (int level : {1, UpgradedLevel}) faces.push_back(model.CollectCardData(row.ID, level));
    // Seven cards, for example, make 14 faces and so three pages: two full ones, and a last one
    // with two faces and four hidden cells.
    for (size_t first = 0, page = 1; first < faces.size(); first += FacesPerSheet, ++page) {
        for (size_t i = 0; i < FacesPerSheet; ++i) {
            if (first + i < faces.size()) {
                sheet.cells[i]->Show();
                sheet.cells[i]->SetData(faces[first + i], faces[first + i].Level, game::ECardDescType::Normal);
            } else {
                // The cells are reused, so a face from the page before would otherwise stay in the
                // picture.
                sheet.cells[i]->Hide();
            }
        }
        shots.RunSeconds(0.1);
        shots.Snap(fmt::format("CardFaces-{:02}", page));
    }
}

}  // namespace

bool WriteCardFaces(const std::filesystem::path& folder, eng::SizeInt size) {
    ShotSession shots(folder, size);
    game::UIManager::RegisterWindow<GalleryCardSheet>(SheetName);
    eng::Templates::Instance().AddText(SheetName, SheetXml);
    shots.StartGame();
    WriteAll(shots);
    return shots.Ok();
}

}  // namespace gallery
