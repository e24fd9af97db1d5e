#pragma once
// The block-type picker: one cell per block type, opened to take a type out of the spawn list
// (Delete), to destroy every block of a type on the board (Destroy) or to turn a number of blocks
// into a type (Fill). Destroy and Fill are the last steps of the card that opened the list: the
// pick runs the effect and then ends that card's play, so the card never ends it itself. Both
// pause the battle while they show; Delete, opened outside a card's play, does not.
//
// The cells are made on demand and kept: a later open re-labels them and hides those it does not
// need. The fill count is kept from the open that gave it, so an open without one fills as many
// as the last.

#include "engine/tasks/Task.h"
#include "engine/templates/Binding.h"
#include "engine/templates/Prefab.h"
#include "shell/core/Enums.h"
#include "shell/windows/UIBoxBase.h"

#include <functional>
#include <vector>

namespace eng {
class Image;
class ScriptRegistry;
class Text;
}  // namespace eng

namespace game {

/// One block type of the list: its icon and name; a tap reports the cell's place.
class BlockGridCell : public eng::Component {
public:
    static const eng::BindTable<BlockGridCell>& Bindings();

    eng::Image* imgIcon = nullptr;
    eng::Text* txName = nullptr;

    void Initialize(int index, std::function<void(int)> callBack);
    void SetData(EBlockType type);
    void Hide();
    void OnBtnCell_Clicked();

    EBlockType BlockType() const { return mBlockType; }

    /// A block type's name is this plus the type's number.
    static constexpr int BlockNameText = 800;
    static constexpr const char* IconAtlas = "BlockIcon";

private:
    int mIndex = 0;
    EBlockType mBlockType = EBlockType::None;
    std::function<void(int)> mCallBack;
};

class UIBlockList : public UIBoxBase {
public:
    static const eng::BindTable<UIBlockList>& Bindings();

    eng::Prefab cellPrefab;
    eng::Node* cellParent = nullptr;
    eng::Text* txTitle = nullptr;

    /// [EBlockShowType, optional fill count].
    void OnShow(const EventArg& datas) override;
    void UpdateData();
    void OnCell_Clicked(int index);

    /// Every block of `type` destroyed as a link would, then the end of the card's play.
    eng::Task<> DestroyBlock(EBlockType type);
    /// The kept count of blocks turned into `type`, then the end of the card's play.
    eng::Task<> FillBlock(EBlockType type);

    EBlockShowType ShowType() const { return mShowType; }
    int Value() const { return mValue; }
    const std::vector<BlockGridCell*>& Cells() const { return mGridList; }

    static constexpr int ChooseTypeText = 164;
    static constexpr int ChooseFillText = 165;

private:
    /// The types the list offers for its show type, in the order shown.
    std::vector<EBlockType> ListedTypes() const;
    /// Resolves the record that closes a card's play, then hands the card to its pile.
    static eng::Task<> EndCardPlay();

    std::vector<BlockGridCell*> mGridList;
    EBlockShowType mShowType = EBlockShowType::Delete;
    int mValue = 0;
};

/// Makes the list known to the window manager and its cell to templates.
void RegisterBlockList(eng::ScriptRegistry& scripts);

}  // namespace game
