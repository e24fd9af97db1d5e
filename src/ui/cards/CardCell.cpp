/*
 * Fills two card faces from a card's config row and the live card object that CardModel collects
 * for it. Both take border, cost and level mark from the card_face functions and go through small
 * helpers that skip a part the template left unbound. CardCell::SetData settles whether the card
 * is locked before it asks for a live object. RecommendCardCell::SetData remembers its card
 * between fills and returns early when it is given the same one, until Hide makes it forget.
 */
#include "ui/cards/CardCell.h"

#include "battle/deck/CardPickManager.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "engine/core/Log.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "shell/assets/SpriteManager.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/Model.h"

namespace game {

namespace card_face {

// Rarity 2 is blue, anything below it gray and anything above it gold, so a value outside the
// usual range still yields a sprite name.
const char* BorderSprite(int rare) {
    if (rare < 2) return "GrayBorder";
    return rare == 2 ? "BlueBorder" : "GoldBorder";
}

// Uses the same thresholds as BorderSprite, written another way. Change both together, or a card
// would show one colour on its full face and another on its small one.
const char* SmallBorderSprite(int rare) {
    if (rare <= 1) return "GrayBorder1";
    return rare == 2 ? "BlueBorder1" : "GoldBorder1";
}

// The row holds two costs, so level 3 shows the same UpgradePoint as level 2.
int ShownPoint(const CardConfig& row, int level) { return level == 1 ? row.Point : row.UpgradePoint; }

const char* LevelMark(int level) { return level == 1 ? "" : "+"; }

}  // namespace card_face

namespace {

constexpr float NameOutlineWidth = 3;

// Returns null for an unknown id after logging it with `who`, which tells the faces apart in the
// log. Callers must test the result before they read from it.
const CardConfig* RowOf(int cardId, const char* who) {
    const CardConfig* row = ConfigManager::Instance().Card.Find(cardId);
    if (!row) eng::Log::Error("{}: card {} has no row in the card table", who, cardId);
    return row;
}

void SetSprite(eng::Image* image, const char* atlas, const std::string& sprite) {
    if (image) SpriteManager::Instance().SetSprite(*image, atlas, sprite);
}

void SetText(eng::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// A cost of exactly 0 hides objPoint, while 3 or even -1 shows it. The text is written either way,
// so no number of an earlier card lingers in it.
void ShowCost(eng::Text* txPoint, eng::Node* objPoint, int point) {
    SetText(txPoint, std::to_string(point));
    if (objPoint) objPoint->SetActive(point != 0);
}

}  // namespace

// The table is built on the first call and shared by all cells from then on.
const eng::BindTable<CardCell>& CardCell::Bindings() {
    static const auto table = eng::BindTable<CardCell>()
                                  .Field("imgBg", &CardCell::imgBg)
                                  .Field("imgIcon", &CardCell::imgIcon)
                                  .Field("imgRare", &CardCell::imgRare)
                                  .Field("txPoint", &CardCell::txPoint)
                                  .Field("txName", &CardCell::txName)
                                  .Field("txDesc", &CardCell::txDesc)
                                  .Field("txLevel", &CardCell::txLevel)
                                  .Field("txType", &CardCell::txType)
                                  .Field("objPoint", &CardCell::objPoint);
    return table;
}

void CardCell::SetData(const CardData& card, int level, ECardDescType descType) {
    const CardConfig* row = RowOf(card.ID, "card face");
    if (!row) return;
    // The row's flag is tested first, so the pick manager is asked only about cards whose row sets
    // Lock to 1.
    const bool locked = row->Lock == 1 && CardPickManager::Instance().IsCardLock(card.ID);
    // Cleared before the branch, so that a locked card does not leave ShownCard() naming the
    // object of the previous fill.
    mShownCard = nullptr;
    if (locked) {
        SetSprite(imgIcon, card_face::IconAtlas, card_face::LockSprite);
        const std::string lockedText = LanguageModel::GetLanguage(card_face::LockedText);
        SetText(txName, lockedText);
        SetText(txDesc, lockedText);
    } else {
        SetSprite(imgIcon, card_face::IconAtlas, row->Icon);
        SetText(txName, row->Name());
        mShownCard = LiveObjectAt(card, level);
        SetText(txDesc, mShownCard ? mShownCard->GetDesc(descType) : std::string());
    }
    // From here on locked and unlocked cards are drawn alike: a locked card hides its icon, name
    // and description, but still shows its type, level, cost and rarity.
    SetSprite(imgBg, card_face::CardAtlas, row->CardBg());
    SetText(txType, row->TypeName());
    SetText(txLevel, card_face::LevelMark(level));
    if (txName) {
        using namespace card_face;
        txName->SetColor(level == 1 ? NameBase : NameUpgraded);
        txName->SetOutline(level == 1 ? NameBaseOutline : NameUpgradedOutline, NameOutlineWidth);
    }
    ShowCost(txPoint, objPoint, card_face::ShownPoint(*row, level));
    SetSprite(imgRare, card_face::CardAtlas, card_face::BorderSprite(row->Rare));
}

ICardBase* CardCell::LiveObjectAt(const CardData& card, int level) {
    CardModel& cards = Model::Instance().Card();
    // A level 1 card asked for at level 1 uses its own UID here; asked for at level 2, it goes on
    // to the preview copy below.
    if (level == card.Level) return cards.CollectCard(card.ID, card.UID, card.Level);
    // Another level than the copy's own: a fresh copy with a unique id of its own, so that the
    // tapped copy's live object keeps its level and cost. It is minted anew on each fill, as ids
    // start again with a new run and a kept one could come to name a real copy.
    const CardData preview = cards.CollectCardData(card.ID, level);
    return cards.CollectCard(preview.ID, preview.UID, preview.Level);
}

void CardCell::Show() { GetNode().SetActive(true); }

void CardCell::Hide() { GetNode().SetActive(false); }

const eng::BindTable<RecommendCardCell>& RecommendCardCell::Bindings() {
    static const auto table = eng::BindTable<RecommendCardCell>()
                                  .Field("txName", &RecommendCardCell::txName)
                                  .Field("txLevel", &RecommendCardCell::txLevel)
                                  .Field("txPoint", &RecommendCardCell::txPoint)
                                  .Field("imgBg", &RecommendCardCell::imgBg)
                                  .Field("imgRare", &RecommendCardCell::imgRare)
                                  .Field("imgIcon", &RecommendCardCell::imgIcon)
                                  .Field("objPoint", &RecommendCardCell::objPoint)
                                  .Handler("OnBtnCell_Clicked", &RecommendCardCell::OnBtnCell_Clicked);
    return table;
}

void RecommendCardCell::SetData(const CardData& card) {
    // Compares by unique id, not card id, so two copies of one card count as different and the
    // cell is filled again.
    if (mCard && mCard->UID() == card.UID) return;
    const CardConfig* row = RowOf(card.ID, "recommended card");
    if (!row) return;
    mCardData = card;
    mCard = Model::Instance().Card().CollectCard(card.ID, card.UID, card.Level);
    SetSprite(imgIcon, card_face::IconAtlas, row->Icon);
    SetSprite(imgBg, card_face::CardAtlas, row->CardBg());
    SetText(txName, row->Name());
    SetText(txLevel, card_face::LevelMark(card.Level));
    SetSprite(imgRare, card_face::CardAtlas, card_face::SmallBorderSprite(row->Rare));
    ShowCost(txPoint, objPoint, card_face::ShownPoint(*row, card.Level));
    Show();
}

void RecommendCardCell::Show() { GetNode().SetActive(true); }

void RecommendCardCell::Hide() {
    GetNode().SetActive(false);
    // SetData compares with mCard. If it were kept, filling the hidden cell with the same card
    // would return before Show() and the cell would stay hidden.
    mCardData = {};
    mCard = nullptr;
}

void RecommendCardCell::OnBtnCell_Clicked() {
    // The callback takes the card by value. That matters because its receiver may refill this very
    // cell, which overwrites mCardData while the callback is still running.
    if (mCallBack) mCallBack(mCardData);
}

void RegisterCardFaces(eng::ScriptRegistry& scripts) {
    scripts.Add<CardCell>("CardCell");
    scripts.Add<RecommendCardCell>("RecommendCardCell");
}

}  // namespace game
