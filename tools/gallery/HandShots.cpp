#include "HandShots.h"
#include "CanvasPicture.h"

#include "battle/board/LinkGame.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardModel.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SdlRenderer.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UICanvas.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/flow/GameScene.h"
#include "shell/windows/UIManager.h"
#include "ui/GameWindows.h"
#include "ui/battle/CardSimpleCell.h"

#include <memory>
#include <string>
#include <vector>

namespace gallery {

namespace {

constexpr int SettleFrames = 3;
constexpr int ReachFrames = 180;
constexpr int FramesPerSecond = 60;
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
  <CommonButton name="Draw" style="btnBlue" anchor="bottom-left" size="150 120" at="20 110"/>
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

class HandShots {
public:
    HandShots(const std::filesystem::path& folder, eng::Engine& engine) : mFolder(folder), mEngine(engine) {}

    bool Ok() const { return mOk; }
    void Fail() { mOk = false; }

    bool Reach(std::string_view name) {
        auto shown = [&] {
            game::UIBoxBase* window = game::UIManager::Instance().FindWindow(name);
            return window && window->GetNode().ActiveInHierarchy() && !game::UIManager::Instance().IsOpening();
        };
        if (mEngine.RunUntil(shown, ReachFrames)) {
            mEngine.RunFrames(SettleFrames);
            return true;
        }
        eng::Log::Error("gallery: window {} was not reached", name);
        return mOk = false;
    }
    void RunSeconds(double seconds) { mEngine.RunFrames(int(seconds * FramesPerSecond + 0.5)); }
    void Snap(const std::string& name) {
        if (!WriteCanvasPicture(mFolder, name)) mOk = false;
    }

private:
    std::filesystem::path mFolder;
    eng::Engine& mEngine;
    bool mOk = true;
};

/// The hand as a battle deals it: fresh copies, shown by the hand's change.
void DealHand(std::initializer_list<std::pair<int, int>> cards) {
    game::CardList& hand = game::CardPickManager::Instance().ChooseCardList;
    hand.clear();
    for (auto [id, level] : cards)
        hand.push_back(std::make_shared<game::CardData>(game::Model::Instance().Card().CollectCardData(id, level)));
}

void WriteAll(HandShots& shots) {
    using game::WinName;
    game::UIManager& windows = game::UIManager::Instance();
    if (!shots.Reach(WinName::Lobby)) return;
    windows.Close(WinName::Lobby);
    windows.Open(StageName);
    if (!shots.Reach(StageName)) return;
    auto& stage = *static_cast<GalleryHandStage*>(windows.FindWindow(StageName));
    game::LinkGame* board = game::LinkGame::Instance();
    if (!board || stage.cells.size() != 3) {
        eng::Log::Error("gallery: no board or not three hand cells");
        shots.Fail();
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
    game::EventManager::Instance().Dispatch(game::EventName::OnExcuteCard, PayableCard, 1, 1);
    shots.RunSeconds(0.3);
    shots.Snap("UICardUse-FullFace");
}

}  // namespace

bool WriteHandShots(const std::filesystem::path& folder, eng::SizeInt size) {
    auto hostOwner = std::make_unique<eng::HeadlessHost>(std::filesystem::path{}, size);
    eng::Engine& engine = eng::Engine::Boot(std::move(hostOwner), 1);
    eng::UICanvas::Install(eng::SdlRenderer::Offscreen({size.w, size.h}));
    eng::AtlasLibrary::Instance().LoadNow("Common");
    game::RegisterGameWindows();
    game::UIManager::RegisterWindow<GalleryHandStage>(StageName);
    eng::Templates::Instance().AddText(StageName, StageXml);
    game::BuildGameScene();
    HandShots shots(folder, engine);
    WriteAll(shots);
    const bool ok = shots.Ok();
    eng::Engine::Shutdown();
    return ok;
}

}  // namespace gallery
