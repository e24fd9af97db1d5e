#pragma once
// One buff's icon: its picture and one number, whose meaning the buff's row chooses (its level,
// stacks, cool-down, a value, or collected counts). The battle screen shows both combatants' buffs
// with it and the equipment strip its equipment's; a tap opens the buff's description.
//
// The visuals hang under `objAnim`, so that the fly-in can move them while the cell keeps its
// place in its row.

#include "engine/tasks/Task.h"
#include "engine/templates/Binding.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class BuffBase;

class BuffCell : public eng::Component {
public:
    static const eng::BindTable<BuffCell>& Bindings();

    static constexpr std::string_view IconAtlas = "BuffIcon";
    /// How long an equipment's icon takes from the middle of the screen to its slot.
    static constexpr double FlySeconds = 0.5;
    /// The look of a switched-off buff.
    static constexpr eng::Color DisabledColor{0.5f, 0.5f, 0.5f, 1};

    eng::Image* imgIcon = nullptr;
    eng::Text* txValue = nullptr;
    eng::Node* objAnim = nullptr;
    /// The buff shown; the cell holds no ownership of it.
    BuffBase* Buff = nullptr;

    void SetData(BuffBase* buff);
    /// Refreshes the number and the colour from the buff as it is now.
    void UpdateData(BuffBase* buff);
    void Show();
    /// Shows the icon flying in from the world's origin, one frame after it was placed.
    void ShowEquipBuff();
    void Hide();
    void OnBtnBuff_Clicked();

    /// The number the icon shows for `buff`.
    static std::string ValueText(const BuffBase& buff);

private:
    eng::Task<> FlyIn();
};

}  // namespace game
