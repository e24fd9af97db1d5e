/*
 * Fills a picker with one cell per block type and carries out the pick on the link board. OnShow
 * stores the show type and count, UpdateData turns them into cells through ListedTypes, and a tap
 * travels with the cell's index to OnCell_Clicked, which closes the window and branches on the
 * same show type. Delete edits the spawn list and saves at once; Destroy and Fill resume the
 * battle and start a coroutine that changes the board and then ends the card's play.
 */
#include "ui/battle/UIBlockList.h"

#include "battle/BattleGame.h"
#include "battle/board/BoardTypes.h"
#include "battle/board/LinkGame.h"
#include "battle/resolution/DamageInfo.h"
#include "cards/CardModel.h"
#include "engine/core/Log.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "shell/assets/SpriteManager.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/WinName.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"

namespace game {

namespace {

/// The seven block types a link can be drawn with, which a fill offers.
constexpr EBlockType BasicTypes[] = {EBlockType::Attack,  EBlockType::Shield,    EBlockType::Power, EBlockType::Energy,
                                     EBlockType::Poison, EBlockType::Sacrifice, EBlockType::Cure};

void PauseBattle() {
    if (BattleGame* battle = BattleGame::Instance()) battle->PauseGame();
}

void ResumeBattle() {
    if (BattleGame* battle = BattleGame::Instance()) battle->ResumeGame();
}

/// Starts a card's last step in the battle's scope, or the process's when there is no battle.
void StartCardStep(eng::Task<> task, std::string what) {
    if (BattleGame* battle = BattleGame::Instance()) battle->StartTask(std::move(task), std::move(what));
    else eng::Spawn(std::move(task), std::move(what));
}

}  // namespace

// ---- the cell ----

const eng::BindTable<BlockGridCell>& BlockGridCell::Bindings() {
    static const auto table = eng::BindTable<BlockGridCell>()
                                  .Field("imgIcon", &BlockGridCell::imgIcon)
                                  .Field("txName", &BlockGridCell::txName)
                                  .Handler("OnBtnCell_Clicked", &BlockGridCell::OnBtnCell_Clicked);
    return table;
}

void BlockGridCell::Initialize(int index, std::function<void(int)> callBack) {
    // The index is the cell's place in mGridList, set once when the cell is made; later opens
    // change its type but not its place.
    mIndex = index;
    mCallBack = std::move(callBack);
}

void BlockGridCell::SetData(EBlockType type) {
    mBlockType = type;
    if (imgIcon) SpriteManager::Instance().SetSprite(*imgIcon, IconAtlas, std::string(blocktype::Name(type)));
    // Names are looked up by number: a type whose value is 3 gets text 800 + 3 = 803. The node is
    // switched on afterwards, which also brings back a cell that a shorter list had hidden.
    if (txName) txName->SetText(LanguageModel::GetLanguage(BlockNameText + int(type)));
    GetNode().SetActive(true);
}

void BlockGridCell::Hide() { GetNode().SetActive(false); }

void BlockGridCell::OnBtnCell_Clicked() {
    if (mCallBack) mCallBack(mIndex);
}

// ---- the list ----

const eng::BindTable<UIBlockList>& UIBlockList::Bindings() {
    static const auto table = eng::BindTable<UIBlockList>()
                                  .Field("cellPrefab", &UIBlockList::cellPrefab)
                                  .Field("cellParent", &UIBlockList::cellParent)
                                  .Field("txTitle", &UIBlockList::txTitle);
    return table;
}

void UIBlockList::OnShow(const EventArg& datas) {
    mShowType = datas.Get<EBlockShowType>(0);
    // Without a second datum mValue stays as it was. The show type must be set before UpdateData,
    // which reads it for the title, the pause and the list.
    if (datas.Count() > 1) mValue = datas.Get<int>(1);
    UpdateData();
    UIBoxBase::OnShow(datas);
}

std::vector<EBlockType> UIBlockList::ListedTypes() const {
    std::vector<EBlockType> types;
    LinkGame* board = LinkGame::Instance();
    switch (mShowType) {
        case EBlockShowType::Delete:
            if (board) types = board->SpawnBlockType;
            break;
        case EBlockShowType::Destroy:
            // An entry may stand in the dictionary with a count of 0, and such a type is not
            // offered. Without a board the list is empty and every cell gets hidden.
            if (board)
                for (const auto& [type, count] : board->GridBlockTypeDict)
                    if (count >= 1) types.push_back(type);
            break;
        case EBlockShowType::Fill: types.assign(std::begin(BasicTypes), std::end(BasicTypes)); break;
    }
    return types;
}

void UIBlockList::UpdateData() {
    if (txTitle)
        txTitle->SetText(LanguageModel::GetLanguage(mShowType == EBlockShowType::Fill ? ChooseFillText : ChooseTypeText));
    if (mShowType != EBlockShowType::Delete) PauseBattle();

    const std::vector<EBlockType> types = ListedTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        // Cells are added one at a time at the end, so i can reach the size but never pass it.
        // With 4 cells kept and 6 types, the cells for 4 and 5 are made; a later list of 3 hides
        // places 3 to 5.
        if (i == mGridList.size()) {
            eng::Node* made = cellParent && cellPrefab.Valid() ? cellPrefab.Instantiate(*cellParent) : nullptr;
            BlockGridCell* cell = made ? made->GetComponent<BlockGridCell>() : nullptr;
            if (!cell) {
                eng::Log::Error("block list: the cell template made no block cell");
                // Going on would index mGridList past its end, since no cell was added for i.
                break;
            }
            cell->Initialize(int(i), [this](int index) { OnCell_Clicked(index); });
            mGridList.push_back(cell);
        }
        mGridList[i]->SetData(types[i]);
    }
    for (size_t i = types.size(); i < mGridList.size(); ++i) mGridList[i]->Hide();
}

void UIBlockList::OnCell_Clicked(int index) {
    if (index < 0 || size_t(index) >= mGridList.size()) return;
    // Closed before it acts, so a second tap in the same frame finds nothing to act on.
    Close();
    const EBlockType type = mGridList[size_t(index)]->BlockType();
    switch (mShowType) {
        case EBlockShowType::Delete:
            if (LinkGame* board = LinkGame::Instance()) {
                board->DeleteBlockType(type);
                board->SaveSpawnBlock();
            }
            GameDataManager::Instance().SaveData();
            break;
        case EBlockShowType::Destroy:
            // The battle has been paused since the list opened, so it is resumed before the card's
            // last step is started in it.
            ResumeBattle();
            StartCardStep(DestroyBlock(type), "block list: destroy");
            break;
        case EBlockShowType::Fill:
            ResumeBattle();
            StartCardStep(FillBlock(type), "block list: fill");
            break;
    }
}

eng::Task<> UIBlockList::DestroyBlock(EBlockType type) {
    // The destruction is awaited, so the card's play ends only after it has finished; without a
    // board the play still ends.
    if (LinkGame* board = LinkGame::Instance()) co_await board->ExcuteCardDestroyBlock(type);
    co_await EndCardPlay();
}

eng::Task<> UIBlockList::FillBlock(EBlockType type) {
    if (LinkGame* board = LinkGame::Instance()) board->ChangeGrid(mValue, type);
    co_await EndCardPlay();
}

eng::Task<> UIBlockList::EndCardPlay() {
    DamageInfo& end = CardModel::CollectBattleRecord(EBuffTriggerType::OnCardExcuteEnd);
    co_await end.ResolveDamage();
    // Looked up after the wait, because the battle may have ended while the record was resolving.
    if (BattleGame* battle = BattleGame::Instance()) battle->OnCardExcuteEnd();
}

void RegisterBlockList(eng::ScriptRegistry& scripts) {
    UIManager::RegisterWindow<UIBlockList>(std::string(WinName::BlockList));
    scripts.Add<BlockGridCell>("BlockGridCell");
}

}  // namespace game
