#include "HandShots.h"

#include "BattleSignals.h"
#include "ShotSession.h"

#include "battle/board/LinkGame.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardModel.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/RectTransform.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"
#include "ui/battle/CardSimpleCell.h"

#include <memory>
#include <string>
#include <vector>

namespace gallery {

namespace {

constexpr const char* StageName = "GalleryHandStage";
/// A battle backdrop with the combatants, and the hand's row along the bottom where the battle
/// screen keeps it, between the draw button and the pile counters.
constexpr const char* StageXml = R"(
<Window script="GalleryHandStage">
  <Image anchor="stretch" sprite="Backdrop/Map1"/>
  <Panel name="Hero" anchor="center" size="320 320" at="-260 320">
    <Image anchor="stretch" sprite="Charactor/Player1"/>
  </Panel>
  <Panel name="Enemy" anchor="center" size="320 320" at="260 320">
    <Image anchor="stretch" sprite="Charactor/Charactor1"/>
  </Panel>
  <CommonButton name="Draw" style="btnBlue" anchor="bottom-left" size="150 200" at="10 26">
    <Image anchor="top" size="84 84" at="0 -18" sprite="Common/icon_deck" raycast="false"/>
    <Text anchor="bottom" size="140 50" at="0 40" style="btnLabel" language="639"/>
  </CommonButton>
  <Panel name="Hand" anchor="bottom" size="540 226" at="-100 40" layout="row" spacing="15">
    <Include template="Cells/CardSimpleCell" bind="cells"/>
    <Include template="Cells/CardSimpleCell" bind="cells"/>
    <Include template="Cells/CardSimpleCell" bind="cells"/>
  </Panel>
</Window>)";
/// Payable at three destroyed blocks, too dear, and upgraded.
constexpr int PayableCard = 101;
constexpr int DearCard = 204;
constexpr int UpgradedCard = 218;
constexpr int Destroyed = 3;

class GalleryHandStage : public game::UIBoxBase {
public:
    static const eng::BindTable<GalleryHandStage>& Bindings() {
        static const auto table = eng::BindTable<GalleryHandStage>().Field("cells", &GalleryHandStage::cells);
        return table;
    }
    std::vector<game::CardSimpleCell*> cells;
};

/// The hand as a battle deals it: fresh copies, shown by the hand's change.
void DealHand(std::initializer_list<std::pair<int, int>> cards) {
    game::CardList& hand = game::CardPickManager::Instance().ChooseCardList;
    hand.clear();
    for (auto [id, level] : cards)
        hand.push_back(std::make_shared<game::CardData>(game::Model::Instance().Card().CollectCardData(id, level)));
}

void WriteAll(ShotSession& shots) {
    using game::WinName;
    game::UIManager& windows = game::UIManager::Instance();
    if (!shots.Reach(WinName::Lobby)) return;
    windows.Close(WinName::Lobby);
    windows.Open(StageName);
    if (!shots.Reach(StageName)) return;
    auto& stage = *static_cast<GalleryHandStage*>(windows.FindWindow(StageName));
    game::LinkGame* board = game::LinkGame::Instance();
    if (!board || stage.cells.size() != 3) {
        shots.Fail("no board or not three hand cells");
        return;
    }
    board->SetDestroyCount(Destroyed);

    // The hand at rest, and with its first card held above the play line.
    DealHand({{PayableCard, 1}, {DearCard, 1}, {UpgradedCard, 2}});
    const game::CardList& hand = game::CardPickManager::Instance().ChooseCardList;
    for (size_t i = 0; i < stage.cells.size(); ++i) stage.cells[i]->SetData(hand[i]);
    shots.RunSeconds(0.2);
    shots.Snap("HandCells");
    // Held where a drag would put it; no battle runs here to let a drag begin.
    eng::RectTransform::Of(*stage.cells[0]->transCell)->SetAnchoredPosition({60, 250});
    shots.RunSeconds(0.1);
    shots.Snap("HandCells-Dragged");
    windows.Close(StageName);
    shots.RunSeconds(0.1);

    // The card choice: the first card pays, the second does not, the third is upgraded.
    board->SetDestroyCount(Destroyed);
    DealHand({{PayableCard, 1}, {DearCard, 1}, {UpgradedCard, 2}});
    windows.OpenPop(WinName::CardChoose);
    if (!shots.Reach(WinName::CardChoose)) return;
    shots.Snap("UICardChoose");
    windows.Close(WinName::CardChoose);
    shots.RunSeconds(0.1);

    // The played card's full face, 0.3 s into its entry, over the battle.
    windows.Open(StageName);
    if (!shots.Reach(StageName)) return;
    for (game::CardSimpleCell* cell : stage.cells) cell->Hide();
    windows.OpenPop(WinName::CardUse);
    if (!shots.Reach(WinName::CardUse)) return;
    SnapCardUse(shots, "UICardUse-FullFace", PayableCard, 1, 1);
}

}  // namespace

bool WriteHandShots(const std::filesystem::path& folder, eng::SizeInt size) {
    ShotSession shots(folder, size);
    game::UIManager::RegisterWindow<GalleryHandStage>(StageName);
    eng::Templates::Instance().AddText(StageName, StageXml);
    shots.StartGame();
    WriteAll(shots);
    return shots.Ok();
}

}  // namespace gallery
