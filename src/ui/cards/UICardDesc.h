#pragma once
// The card description window, opened by tapping a card in the hand, the deck, the collection,
// the shop or a card pick: the full face, a switch that previews the next level, and the card's
// recommended companions, each of which can be tapped to describe that card instead. It pauses
// the battle while open.
//
// The preview never touches the card that was tapped: the face draws it from a copy with a unique
// id of its own, so the hand card keeps its level and its cost however the window is left.

#include "shell/core/Enums.h"
#include "shell/save/GameData.h"
#include "shell/windows/UIBoxBase.h"

#include <optional>
#include <vector>

namespace eng {
class Toggle;
}

namespace game {

class CardCell;
class RecommendCardCell;

class UICardDesc : public UIBoxBase {
public:
    static const eng::BindTable<UICardDesc>& Bindings();

    eng::Toggle* objToggle = nullptr;
    CardCell* cellCard = nullptr;
    std::vector<RecommendCardCell*> recommendCardList;
    eng::Node* objRecommend = nullptr;

    /// datas: [CardData, optional ECardDescType (Normal when absent)].
    void OnShow(const EventArg& datas) override;
    void OnHide() override;
    void UpdateRecommend();

    int mCardID() const { return mCardData ? mCardData->ID : 0; }
    int mCardLevel() const { return mCardData ? mCardData->Level : 0; }
    const std::optional<CardData>& ShownData() const { return mCardData; }
    ECardDescType DescType() const { return mDescType; }

    void OnClose_Clicked();
    void OnToggle_Clicked();
    void OnRecommendCell_Clicked(CardData card);

private:
    void OnToggleChanged(bool) { OnToggle_Clicked(); }

    std::optional<CardData> mCardData;
    bool mInitialize = false;
    ECardDescType mDescType = ECardDescType::Normal;
};

}  // namespace game
