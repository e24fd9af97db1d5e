#pragma once
// The speech bubble of a battle's end: the defeated enemy says one of its lines (or the hero its
// template line), and the window closes itself 2.5 s after it shows. It has no button.

#include "engine/tasks/Task.h"
#include "shell/windows/UIBoxBase.h"

namespace eng {
class ClipPlayer;
class Text;
}  // namespace eng

namespace game {

class UITalk : public UIBoxBase {
public:
    static constexpr double TalkSeconds = 2.0;
    static constexpr double HideSeconds = 0.5;
    static constexpr std::string_view TalkClip = "talk";
    static constexpr std::string_view HideClip = "hide";

    static const eng::BindTable<UITalk>& Bindings();

    eng::Node* objPlayerTalk = nullptr;
    eng::Node* objEnemyTalk = nullptr;
    eng::Text* txPlayer = nullptr;
    eng::Text* txEnemy = nullptr;
    /// The clips "talk" and "hide" on the bubbles' common parent; found when the window wakes.
    eng::Node* objTalk = nullptr;
    eng::ClipPlayer* animTalk = nullptr;

    /// datas: [speaker, enemy id].
    void OnShow(const EventArg& datas) override;

protected:
    void Awake() override;

private:
    static eng::Task<> HideCoroutine(eng::Handle<UITalk> self);
    void ShowEnemyLine(int enemyId);
};

}  // namespace game
