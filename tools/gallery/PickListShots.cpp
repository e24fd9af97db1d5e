/*
 * Begins a run, starts a battle and snaps the block list and the card list over it. The card list
 * takes its cards and its show type from the shared CardPickManager, so WriteAll sets both before
 * opening the window. CloseList ends each showing and resumes the battle before the next. A window
 * that cannot be reached ends the whole walk, and the caller gets the session's Ok().
 */
#include "PickListShots.h"
#include "RunSetup.h"
#include "ShotSession.h"

#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardModel.h"
#include "engine/widgets/VirtualList.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"
#include "ui/cards/UICardList.h"

#include <fmt/format.h>

#include <string>

namespace gallery {

namespace {

constexpr int HeroId = 1;
constexpr int EnemyId = 1;
/// The cards a page of the list shows whole: two rows of three.
constexpr int PageCards = 6;

struct ShowCase {
    game::ECardCellShowType Type;
    const char* Name;
};
// One picture is taken per entry, and Name ends its title: Prepare gives UICardList-Prepare.
constexpr ShowCase ShowCases[] = {
    {game::ECardCellShowType::Prepare, "Prepare"},     {game::ECardCellShowType::Drop, "Drop"},
    {game::ECardCellShowType::PickDrop, "PickDrop"},   {game::ECardCellShowType::Destroy, "Destroy"},
    {game::ECardCellShowType::PickDestroy, "PickDestroy"}, {game::ECardCellShowType::Forge, "Forge"},
    {game::ECardCellShowType::Delete, "Delete"},       {game::ECardCellShowType::Change, "Change"},
    {game::ECardCellShowType::ManyPick, "ManyPick"},   {game::ECardCellShowType::Copy, "Copy"},
    {game::ECardCellShowType::BattleCopy, "BattleCopy"},
};

// Makes a new CardData for each id, in the order given and with repeats kept, so piles built here
// share no card objects. It reads the card model, so the game must have started.
game::CardList Copies(const std::vector<int>& ids, int level) {
    game::CardModel& cards = game::Model::Instance().Card();
    game::CardList made;
    for (int id : ids) made.push_back(std::make_shared<game::CardData>(cards.CollectCardData(id, level)));
    return made;
}

// Closes a list by name, then resumes the battle itself; with no battle present it only closes the
// window.
void CloseList(std::string_view name) {
    game::UIManager::Instance().Close(name);
    if (game::BattleGame* battle = game::BattleGame::Instance()) battle->ResumeGame();
}

void WriteAll(ShotSession& shots) {
    using game::WinName;
    game::UIManager& windows = game::UIManager::Instance();
    if (!shots.Reach(WinName::Lobby, 0)) return;
    if (!playtest::BeginRun({HeroId}, "gallery")) {
        shots.Fail("the run did not begin");
        return;
    }
    game::BattleGame::Instance()->StartBattle(EnemyId);
    // Waits until the player could end the turn, so the battle's opening is over before lists open
    // and piles are replaced.
    if (!shots.Until([] { return game::BattleController::Instance().CanEndTurn(); }, "the first turn")) return;

    const struct {
        game::EBlockShowType Type;
        const char* Name;
    } blockCases[] = {{game::EBlockShowType::Fill, "Fill"}, {game::EBlockShowType::Destroy, "Destroy"}, {game::EBlockShowType::Delete, "Delete"}};
    for (const auto& test : blockCases) {
        windows.OpenPop(WinName::BlockList, {}, test.Type, 3);
        if (!shots.Reach(WinName::BlockList)) return;
        shots.Snap(fmt::format("UIBlockList-{}", test.Name));
        CloseList(WinName::BlockList);
        shots.Settle();
    }

    // Piles of a battle a few turns in: the deck's cards spread over the discard and exhausted piles.
    game::CardPickManager& cards = game::CardPickManager::Instance();
    cards.DropCardList = Copies({101, 201, 205, 213, 221}, 1);
    cards.DestroyCardList = Copies({212, 233, 302}, 1);
    for (const ShowCase& test : ShowCases) {
        // OpenPop passes no show type for this window, so it has to be set on the manager
        // beforehand.
        cards.SetCardCellShowType(test.Type);
        windows.OpenPop(WinName::CardList);
        if (!shots.Reach(WinName::CardList)) return;
        shots.Snap(fmt::format("UICardList-{}", test.Name));
        CloseList(WinName::CardList);
        shots.Settle();
    }

    // Every skill and ability of the table, a page at a time, at the first level and upgraded.
    std::vector<int> ids;
    for (const game::CardConfig& row : game::ConfigManager::Instance().Card.Rows())
        if (row.CardType() == game::ECardType::Skill || row.CardType() == game::ECardType::Ability) ids.push_back(row.ID);
    // Copies the list, not just a reference, because PickCardList is overwritten for each level
    // and given back after the loop.
    const game::CardList deck = cards.PickCardList;
    for (int level : {1, 2}) {
        cards.PickCardList = Copies(ids, level);
        cards.SetCardCellShowType(game::ECardCellShowType::Copy);
        windows.OpenPop(WinName::CardList);
        if (!shots.Reach(WinName::CardList)) return;
        // Looked up again for each level, since the window was closed in between; if the cast
        // gives null, the loop takes no pictures.
        auto* list = dynamic_cast<game::UICardList*>(windows.FindWindow(WinName::CardList));
        // Steps by whole pages: 14 cards give first = 0, 6 and 12, and pictures numbered 1, 2 and
        // 3.
        for (int first = 0; list && list->gridView && first < int(ids.size()); first += PageCards) {
            list->gridView->JumpTo(first);
            // Lets the list fill its cells for the new position before the picture is taken.
            shots.Settle();
            shots.Snap(fmt::format("UICardList-Faces-L{}-{}", level, first / PageCards + 1));
        }
        CloseList(WinName::CardList);
        shots.Settle();
    }
    cards.PickCardList = deck;
}

}  // namespace

// StartGame comes before WriteAll, which needs the lobby, the card table and the managers.
bool WritePickLists(const std::filesystem::path& folder, eng::SizeInt size) {
    ShotSession shots(folder, size);
    shots.StartGame();
    WriteAll(shots);
    return shots.Ok();
}

}  // namespace gallery
