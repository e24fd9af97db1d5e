#pragma once
// A second way to play from the hand: every hand card as a large face with its description and a
// choose button. The chosen card is played and the others take their drop step; skipping drops
// them all. The window fills the hand when it opens and pauses the battle; the cards' own ends
// resume it, so the window resumes it itself only when it closes with no card acting (an empty
// hand, or a close from outside).
//
// Whether a card can be afforded is tested on the destroyed blocks, the counter its play pays
// from, and a card that costs nothing is no more playable here than from the hand.

#include "engine/templates/Binding.h"
#include "shell/save/GameData.h"
#include "shell/windows/UIBoxBase.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class ICardBase;

class CardChooseCell : public eng::Component {
public:
    static const eng::BindTable<CardChooseCell>& Bindings();

    static constexpr const char* AffordableSprite = "btn_color_blue";
    static constexpr const char* UnaffordableSprite = "btn_color_brown";

    eng::Image* imgBg = nullptr;
    eng::Image* imgIcon = nullptr;
    eng::Image* imgRare = nullptr;
    eng::Image* imgBtnSelect = nullptr;
    eng::Text* txPoint = nullptr;
    eng::Text* txName = nullptr;
    eng::Text* txDesc = nullptr;
    eng::Text* txLevel = nullptr;
    eng::Text* txType = nullptr;
    eng::Node* objBtnChoose = nullptr;
    eng::Node* objPoint = nullptr;

    /// `callBack` gets `index` when the player chooses the cell's card.
    void Init(int index, std::function<void(int)> callBack);
    void Show(const std::shared_ptr<CardData>& card);
    /// Deactivates the cell; it keeps its card, so the window's choice still reaches it.
    void Hide();
    /// Plays the card: it leaves the hand, its cost is paid and its play starts.
    void Excute();
    /// The card's drop step, when the cell ever showed one.
    void OnDrop();
    void OnBtnChoose_Clicked();

    /// The destroyed blocks pay for the card.
    bool Affordable() const;
    int Index() const { return mIndex; }
    const std::shared_ptr<CardData>& Data() const { return mCardData; }
    ICardBase* Card() const { return mCard; }

private:
    int Cost() const;

    int mIndex = 0;
    std::function<void(int)> mCallBack;
    ICardBase* mCard = nullptr;
    std::shared_ptr<CardData> mCardData;
};

class UICardChoose : public UIBoxBase {
public:
    static const eng::BindTable<UICardChoose>& Bindings();

    std::vector<CardChooseCell*> cardCellList;

    /// No data.
    void OnShow(const EventArg& datas) override;
    void OnHide() override;
    /// Fills the hand and shows a cell per hand card.
    void UpdateCell();
    void OnChooseCardChange(const EventArg& arg);

    void OnBtnSkip_Clicked();
    void OnBtnCellChoose_Clicked(int index);

private:
    /// Cells showing a card that is still in the hand; a cell hidden since an earlier show keeps
    /// a card that has left it, whose drop step must not run again.
    std::vector<CardChooseCell*> CellsInHand() const;
    /// Closes the window after a choice or a skip in which `cells` acted.
    void CloseAfter(const std::vector<CardChooseCell*>& cells);

    bool mInitialize = false;
    bool mBound = false;
    bool mFilling = false;
    /// A choice or a skip made cards act since the last show.
    bool mActed = false;
};

/// Makes the choose window known to the window manager and its cell to templates.
void RegisterCardChoose(eng::ScriptRegistry& scripts);

}  // namespace game
