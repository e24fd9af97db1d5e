#include "run/actions/ActionHelpers.h"
#include "run/actions/MapActionBase.h"
#include "run/actions/families/Families.h"

namespace game {

namespace {

/// Opens the card list in one mode of choice: the window does the rest.
template <ECardCellShowType Mode>
class ChooseCardAction final : public MapActionBase {
    void Effect() override { actions::OpenCardList(Mode); }
};

using ChooseUpgradeCardAction = ChooseCardAction<ECardCellShowType::Forge>;
using ChooseDeleteCardAction = ChooseCardAction<ECardCellShowType::Delete>;
using ChooseChangeCardAction = ChooseCardAction<ECardCellShowType::Change>;
using ChooseCopyCardAction = ChooseCardAction<ECardCellShowType::Copy>;
/// The list offers twenty cards to pick from, and saves them at once.
using ManyChooseCardAction = ChooseCardAction<ECardCellShowType::ManyPick>;

}  // namespace

void RegisterCardChoiceActions(MapActionRegistry& registry) {
    registry.Add<ChooseUpgradeCardAction>("ChooseUpgradeCard");
    registry.Add<ChooseDeleteCardAction>("ChooseDeleteCard");
    registry.Add<ChooseChangeCardAction>("ChooseChangeCard");
    registry.Add<ChooseCopyCardAction>("ChooseCopyCard");
    registry.Add<ManyChooseCardAction>("ManyChooseCard");
}

}  // namespace game
