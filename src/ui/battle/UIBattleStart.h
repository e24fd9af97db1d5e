#pragma once
// The enemy's introduction: its name, description and portrait, with the switch that says whether
// a battle opens with it. Opened by the battle's start with (enemy id, true), it first plays its
// entry and then shows the description, or closes itself when the battle does not wait for it;
// opened by the battle screen's enemy button with (enemy id, false), it shows the description at
// once. Its part in the battle's start is kept by the battle controller.

#include "engine/tasks/Task.h"
#include "shell/windows/UIBoxBase.h"

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng

namespace game {

class ToggleCell;

class UIBattleStart : public UIBoxBase {
public:
    /// How long the entry plays before the description shows, or the window closes.
    static constexpr double EntrySeconds = 1.0;
    static constexpr std::string_view PortraitAtlas = "Charactor";

    static const eng::BindTable<UIBattleStart>& Bindings();

    eng::Text* txName = nullptr;
    eng::Text* txDesc = nullptr;
    eng::Image* imgPortrait = nullptr;
    ToggleCell* showToggle = nullptr;
    eng::Node* objEnemyDesc = nullptr;
    /// The entry's object; its animator is found below it when the window wakes, since an
    /// animator is made after the binds.
    eng::Node* objStart = nullptr;
    eng::Animator* animStart = nullptr;

    bool BattleStart() const { return mBattleStart; }

    /// datas: [enemy id, battle start].
    void OnShow(const EventArg& datas) override;
    /// The toggle's look, and the enemy's texts and portrait when the table has its row.
    void UpdateData(int enemyId);
    void OnBtnClose_Clicked();
    void OnBtnShowDesc_Clicked();

protected:
    void Awake() override;

private:
    static eng::Task<> ShowAnim(eng::Handle<UIBattleStart> self, int enemyId);

    bool mBattleStart = false;
};

}  // namespace game
