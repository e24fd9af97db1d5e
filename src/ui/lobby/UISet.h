#pragma once
// The settings: music and sound switches (kept in the player's preferences and applied to the
// audio at once), the enemy-introduction switch of the saved run, the community chat group's
// number with a button that copies it, the gift-code window, and, over a run, the way back to the
// lobby. A battle under it stands still from its show to its hide.

#include "engine/scene/Math.h"
#include "shell/windows/UIBoxBase.h"

namespace eng {
class Image;
class Text;
}

namespace game {

class ToggleCell;

class UISet : public UIBoxBase {
public:
    static constexpr int ChatGroupText = 21;
    static constexpr int CopiedText = 74;

    static const eng::BindTable<UISet>& Bindings();

    ToggleCell* toggleMusic = nullptr;
    ToggleCell* toggleSound = nullptr;
    ToggleCell* toggleEnemy = nullptr;
    eng::Text* txChatGroup = nullptr;
    eng::Node* objExitGame = nullptr;

    void OnShow(const EventArg& datas) override;
    void UpdateToggle();
    void OnHide() override;

    void OnBtnMusic_Clicked();
    void OnBtnSound_Clicked();
    void OnBtnEnemy_Clicked();
    void OnBtnCopyChatGroup_Clicked();
    void OnBtnGift_Clicked();
    void OnBtnExitGame_Clicked();
};

/// A settings row's look: its plate, icon and label tinted warm while the row is on and night blue
/// while it is off. Templates make it with script="SetCell".
class SetCell : public eng::Component {
public:
    static constexpr eng::Color EnableColor{255 / 255.0f, 109 / 255.0f, 109 / 255.0f, 1};
    static constexpr eng::Color DisableColor{45 / 255.0f, 76 / 255.0f, 118 / 255.0f, 1};

    static const eng::BindTable<SetCell>& Bindings();

    eng::Image* ImgBg = nullptr;
    eng::Image* ImgIcon = nullptr;
    eng::Text* TxSet = nullptr;

    void SetEnable() { Tint(EnableColor); }
    void SetDisable() { Tint(DisableColor); }

private:
    void Tint(eng::Color color);
};

}  // namespace game
