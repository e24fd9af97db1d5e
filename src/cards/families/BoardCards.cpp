// Cards that change the blocks on the board: turn blocks into a type, destroy them as a link
// would, or sort the board. Two let the player pick the type in the block list, which then ends
// the play.

#include "battle/board/LinkGame.h"
#include "battle/resolution/BattleHooks.h"
#include "cards/CardRowRules.h"
#include "cards/families/CardHelpers.h"
#include "cards/families/Families.h"
#include "engine/tasks/Wait.h"
#include "shell/config/WinName.h"
#include "shell/core/EventArg.h"
#include "shell/windows/UIManager.h"

namespace game {
namespace {

/// Opens the block list after a frame; the list's pick ends the play.
class BlockListCard : public CardBase {
protected:
    eng::Task<> OpenBlockList(EventArg datas) {
        co_await eng::EndOfFrame();
        HandEndToWindow();
        UIManager::Instance().OpenPop(WinName::BlockList, {}, std::move(datas));
    }
};

/// The player picks a basic type; V0 blocks of other types become it.
class AddBasicBlockCard final : public BlockListCard {
    eng::Task<> ExcuteAsync(CardArgs) override {
        EventArg datas(EBlockShowType::Fill, GetValue(0));
        co_await OpenBlockList(std::move(datas));
    }
};

/// V1 random blocks not of type V0 become it.
class AddBlockCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (LinkGame* board = LinkGame::Instance()) board->ChangeGrid(GetValue(1), EBlockType(GetValue(0)));
        co_return;
    }
};

/// For one link energy, the whole board becomes the row's type; without link energy the card
/// cannot be chosen, and played it does nothing.
class ChangeBlockAllCard final : public CardBase {
public:
    bool Enable() const override { return BattleHooks::Instance().GetLinkEnergy() > 0; }

private:
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (BattleHooks::Instance().GetLinkEnergy() <= 0) co_return;
        cards::AddLinkEnergy(-1);
        if (LinkGame* board = LinkGame::Instance()) board->ChangeBlockAllType(EBlockType(cards::RawValue(*RefConfig(), 0)));
        co_await eng::EndOfFrame();
    }
};

/// The player picks a type on the board; every block of it is destroyed as a link.
class DestroyBlockCard final : public BlockListCard {
    eng::Task<> ExcuteAsync(CardArgs) override {
        EventArg datas(EBlockShowType::Destroy);
        co_await OpenBlockList(std::move(datas));
    }
};

/// V0 random blocks destroyed as a link.
class RandomDestroyBlockCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (LinkGame* board = LinkGame::Instance()) co_await board->ExcuteCardRandomDestroy(GetValue(0));
    }
};

/// The board sorted by block type.
class SortGridCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (LinkGame* board = LinkGame::Instance()) board->SortGrid();
        co_return;
    }
};

}  // namespace

void RegisterBoardCards(CardRegistry& registry) {
    registry.Add<AddBasicBlockCard>("AddBasicBlock");
    registry.Add<AddBlockCard>("AddBlock");
    registry.Add<ChangeBlockAllCard>("ChangeBlockAll");
    registry.Add<DestroyBlockCard>("DestroyBlock");
    registry.Add<RandomDestroyBlockCard>("RandomDestroyBlock");
    registry.Add<SortGridCard>("SortGrid");

    for (const char* stem : {"AddBasicBlock", "ChangeBlockAll", "RandomDestroyBlock"}) CardRowRules::Declare(stem, Reads(1));
    CardRowRules::Declare("AddBlock", Reads(2));
    for (const char* stem : {"DestroyBlock", "SortGrid"}) CardRowRules::Declare(stem, Reads(0));
}

}  // namespace game
