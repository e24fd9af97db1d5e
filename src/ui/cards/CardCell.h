#pragma once
// The card face at reading size, used wherever one card is shown on its own (its description, the
// played card, the forge, the gained and destroyed cards, the unlock pop-up), and the small face
// of a recommended companion card in the description window.
//
// A face shows a card at the level its caller asks for: the card's own level, or the level after
// an upgrade for a preview. It reads the description from a live card object: the copy's own at
// the copy's level, and at any other level a copy the face keeps for itself (a unique id of its
// own), so a preview never changes the level or the cost of a card in the hand, deck or shop.

#include "engine/scene/Math.h"
#include "engine/templates/Binding.h"
#include "shell/core/Enums.h"
#include "shell/save/GameData.h"

#include <functional>

namespace eng {
class Image;
class Text;
class Node;
class ScriptRegistry;
}  // namespace eng

namespace game {

class ICardBase;
struct CardConfig;

/// The card-background, type and border sprites of the atlas "Card" and the texts of a face.
namespace card_face {
constexpr const char* CardAtlas = "Card";
constexpr const char* IconAtlas = "CardIcon";
constexpr const char* LockSprite = "lock";
/// The name and description of a card the player has not unlocked.
constexpr int LockedText = 11;
/// The border of a full face by rarity.
const char* BorderSprite(int rare);
/// The border of a small face (hand cell, recommendation) by rarity.
const char* SmallBorderSprite(int rare);
/// The cost a face shows at a level.
int ShownPoint(const CardConfig& row, int level);
/// "+" above level 1.
const char* LevelMark(int level);
/// The name's colour on the header band: dark at level 1; gold above, for the card is the better
/// for its upgrade, with a dark outline that keeps it legible on the light band.
constexpr eng::Color NameBase{0, 0, 0, 1};
constexpr eng::Color NameBaseOutline{1, 0.95f, 0.86f, 1};
constexpr eng::Color NameUpgraded{1, 0.82f, 0.29f, 1};
constexpr eng::Color NameUpgradedOutline{0.23f, 0.14f, 0.02f, 1};
}  // namespace card_face

class CardCell : public eng::Component {
public:
    static const eng::BindTable<CardCell>& Bindings();

    eng::Image* imgBg = nullptr;
    eng::Image* imgIcon = nullptr;
    eng::Image* imgRare = nullptr;
    eng::Text* txPoint = nullptr;
    eng::Text* txName = nullptr;
    eng::Text* txDesc = nullptr;
    eng::Text* txLevel = nullptr;
    eng::Text* txType = nullptr;
    eng::Node* objPoint = nullptr;

    /// Shows `card` at `level`; a card without a row is logged and leaves the face as it was.
    void SetData(const CardData& card, int level, ECardDescType descType);
    void Show();
    void Hide();

    /// The live object the last fill read its description from; none for a locked card.
    ICardBase* ShownCard() const { return mShownCard; }

private:
    ICardBase* LiveObjectAt(const CardData& card, int level);

    ICardBase* mShownCard = nullptr;
};

class RecommendCardCell : public eng::Component {
public:
    static const eng::BindTable<RecommendCardCell>& Bindings();

    eng::Text* txName = nullptr;
    eng::Text* txLevel = nullptr;
    eng::Text* txPoint = nullptr;
    eng::Image* imgBg = nullptr;
    eng::Image* imgRare = nullptr;
    eng::Image* imgIcon = nullptr;
    eng::Node* objPoint = nullptr;

    void Initialize(std::function<void(CardData)> callBack) { mCallBack = std::move(callBack); }
    void SetData(const CardData& card);
    void Show();
    /// Deactivates the cell and forgets its card.
    void Hide();
    void OnBtnCell_Clicked();

    const CardData& Data() const { return mCardData; }
    ICardBase* Card() const { return mCard; }

private:
    CardData mCardData;
    ICardBase* mCard = nullptr;
    std::function<void(CardData)> mCallBack;
};

/// Makes the two faces known to templates as scripts "CardCell" and "RecommendCardCell".
void RegisterCardFaces(eng::ScriptRegistry& scripts);

}  // namespace game
