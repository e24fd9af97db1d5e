#pragma once
// The real game booted to its lobby and put into a real battle of a fresh run, with a small
// screen of three hand cells that follows the hand as the battle screen does: cell i shows hand
// entry i, costs are re-tested when the destroyed blocks change, the cells discard when the turn
// ends, and a played card's cell moves to the last slot. Windows of the battle whose templates
// have not been written are stood in for by quiet ones.

#include "RunSetup.h"
#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "engine/assets/AssetPaths.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "ui/GameWindowsFixture.h"
#include "ui/battle/CardSimpleCell.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace game::testing {

/// Three hand cells kept in step with the hand, as the battle screen keeps its own.
class HandHost final : public UIBoxBase {
public:
    static constexpr std::string_view Name = "HandHost";

    static const eng::BindTable<HandHost>& Bindings() {
        static const auto table = eng::BindTable<HandHost>().Field("cells", &HandHost::cells);
        return table;
    }

    std::vector<CardSimpleCell*> cells;
    std::vector<int> plays;

    void OnShow(const EventArg& datas) override {
        UIBoxBase::OnShow(datas);
        for (CardSimpleCell* cell : cells) cell->Initialize([this](int sibling) { OnCardUse(sibling); });
        EventManager& events = EventManager::Instance();
        events.Binding(EventName::OnChooseCardChange, this, &HandHost::OnHandChange);
        events.Binding(EventName::OnDestroyCountChange, this, &HandHost::OnCostChange);
        events.Binding(EventName::OnEndTurnStateChange, this, &HandHost::OnTurnState);
        Refill();
    }
    void OnHide() override {
        EventManager& events = EventManager::Instance();
        events.Unbinding(EventName::OnChooseCardChange, this, &HandHost::OnHandChange);
        events.Unbinding(EventName::OnDestroyCountChange, this, &HandHost::OnCostChange);
        events.Unbinding(EventName::OnEndTurnStateChange, this, &HandHost::OnTurnState);
        UIBoxBase::OnHide();
    }

    void Refill() {
        const CardList& hand = CardPickManager::Instance().ChooseCardList;
        for (size_t i = 0; i < cells.size(); ++i)
            if (i < hand.size()) cells[i]->SetData(hand[i]);
            else cells[i]->Hide();
    }

private:
    void OnHandChange(const EventArg&) { Refill(); }
    void OnCostChange(const EventArg&) {
        for (CardSimpleCell* cell : cells) cell->UpdateCost();
    }
    void OnTurnState(const EventArg& arg) {
        if (arg.Get<bool>(0)) return;
        for (CardSimpleCell* cell : cells) cell->Drop();
    }
    void OnCardUse(int sibling) {
        plays.push_back(sibling);
        CardSimpleCell* played = cells[size_t(sibling)];
        cells.erase(cells.begin() + sibling);
        cells.push_back(played);
        played->GetNode().SetSiblingIndex(cells.size() - 1);
    }
};

/// A battle's window that does nothing, for windows whose templates are still to come.
class QuietBattleWindow final : public UIBoxBase {
public:
    static const eng::BindTable<QuietBattleWindow>& Bindings() {
        static const eng::BindTable<QuietBattleWindow> table;
        return table;
    }
};

class HandCellsTest : public GameWindowsTest {
protected:
    static constexpr int FramesPerSecond = 60;
    static constexpr int StrikeId = 101;  // 3 and 3
    static constexpr int GuardId = 201;   // 3 and 3
    static constexpr int SparkId = 218;   // 2, upgraded 1
    static constexpr int CurseId = 1;     // 2; left in the hand it hurts the hero
    static constexpr int FreeId = 199;    // a card of the test's own that costs nothing

    void SetUp() override {
        GameWindowsTest::SetUp();
        RegisterGameWindows();
        StandInForMissingWindows();
        UIManager::RegisterWindow<HandHost>(std::string(HandHost::Name));
        ASSERT_TRUE(eng::Templates::Instance().AddText(std::string(HandHost::Name), R"(
<Window script="HandHost">
  <Panel name="Hand" anchor="bottom" size="560 226" at="0 220" layout="row" spacing="15">
    <Include template="Cells/CardSimpleCell" bind="cells"/>
    <Include template="Cells/CardSimpleCell" bind="cells"/>
    <Include template="Cells/CardSimpleCell" bind="cells"/>
  </Panel>
</Window>)"));
        BuildGameScene();
        ASSERT_TRUE(Reach(WinName::Lobby));
        AddFreeCard();
        StartRunBattle();
        UIManager::Instance().OpenPop(HandHost::Name);
        ASSERT_TRUE(Reach(HandHost::Name));
        host = static_cast<HandHost*>(UIManager::Instance().FindWindow(HandHost::Name));
        ASSERT_EQ(host->cells.size(), 3u);
        ASSERT_TRUE(engine->RunUntil([] { return BattleController::Instance().CanEndTurn(); }, 20 * FramesPerSecond))
            << "the first turn never opened";
        TakeErrors();
    }

    /// Windows with no template file yet get a quiet stand-in; a real one is used once it exists.
    static void StandInForMissingWindows() {
        UIManager::RegisterWindow<QuietBattleWindow>("QuietBattleWindow");
        for (std::string_view name : {WinName::Game, WinName::Mask, WinName::BattleStart, WinName::Relive, WinName::Talk,
                                      WinName::BattleWin, WinName::BattleFail, WinName::Hud, WinName::Equip,
                                      WinName::CardDestroy, WinName::CardList, WinName::BlockList, WinName::Guide,
                                      WinName::Achievement, WinName::CardGetResult})
            if (!std::filesystem::exists(eng::AssetPaths::Resolve(eng::Templates::AddressOf(name))))
                eng::Templates::Instance().AddText(std::string(name), R"(<Window script="QuietBattleWindow"/>)");
    }

    /// A card of cost 0 at both levels, added to the shipped card table.
    void AddFreeCard() {
        ASSERT_TRUE(ConfigManager::Instance().StoreTable("Card", R"({"Value":[{"ID":199,"Lock":0,"Rare":1,"Target":1,
            "CardTypeInt":1,"Once":0,"ChooseTypeInt":0,"Point":0,"UpgradePoint":0,"BanCard":[],"RecommendCard":[],
            "Icon":"Strike","ClassName":"Attack","Buffs":[],"Value":[1],"UpgradeValue":[1]}]})"))
            << ::testing::PrintToString(TakeErrors());
    }

    /// A fresh run of hero 1 against the first enemy of map 1, its description off.
    static void StartRunBattle() {
        ASSERT_TRUE(playtest::BeginRun({}, "hand"));
        BattleGame::Instance()->StartBattle(playtest::FirstNormalEnemy(1));
    }

    /// Puts these cards in the hand, as a draw would, and shows them.
    std::vector<CardRef> Deal(std::initializer_list<std::pair<int, int>> cards) {
        CardList& hand = CardPickManager::Instance().ChooseCardList;
        hand.clear();
        for (auto [id, level] : cards) hand.push_back(std::make_shared<CardData>(Model::Instance().Card().CollectCardData(id, level)));
        EventManager::Instance().Dispatch(EventName::OnChooseCardChange);
        engine->Step();
        return hand;
    }
    static void SetDestroyed(int count) { LinkGame::Instance()->SetDestroyCount(count); }
    static int Destroyed() { return LinkGame::Instance()->DestroyCount(); }
    static const CardList& Hand() { return CardPickManager::Instance().ChooseCardList; }

    CardSimpleCell& Cell(size_t i) { return *host->cells[i]; }
    static float Alpha(const CardSimpleCell& cell) { return cell.canvasGroup->Alpha(); }
    static float LocalY(const CardSimpleCell& cell) { return cell.transCell->LocalPosition().y; }

    /// A drag of the cell that lets go with its moving part at local height `y`.
    void DragAndLetGo(CardSimpleCell& cell, float y) {
        const eng::DragPoint at = PointAt(cell, 0);
        cell.OnDragBegin(at);
        cell.OnDragMove(PointAt(cell, y));
        // The pointer's conversion leaves a rounding error; the release height is set exactly.
        eng::RectTransform::Of(*cell.transCell)->SetAnchoredPosition({0, y});
        cell.OnDragEnd(PointAt(cell, y));
    }
    /// The pointer's three positions at a height above the cell's resting place.
    static eng::DragPoint PointAt(const CardSimpleCell& cell, float y) {
        eng::UICanvas& canvas = eng::UICanvas::Instance();
        // Canvas positions from the top left, y down, as the window's are.
        const eng::Vec2 rest = canvas.WorldToCanvas(cell.GetNode().Position());
        const eng::Vec2 fromTop{rest.x, rest.y - y};
        const eng::Vec2 size = canvas.Size();
        return {canvas.CanvasToWindow(fromTop), {fromTop.x - size.x / 2, size.y / 2 - fromTop.y}, canvas.CanvasToWorld(fromTop)};
    }

    HandHost* host = nullptr;
};

}  // namespace game::testing
