#pragma once
// The titled message with up to three buttons (close, cancel, confirm). It shows what the message
// box model holds when it opens; cancel and confirm run the model's actions for that message
// before the box closes, and the next waiting message shows once this one has gone.

#include "shell/windows/UIBoxBase.h"

namespace eng {
class Text;
}

namespace game {

class UIMessageBox : public UIBoxBase {
public:
    static const eng::BindTable<UIMessageBox>& Bindings();

    eng::Text* TxTitle = nullptr;
    eng::Text* TxContent = nullptr;
    eng::Node* objClose = nullptr;
    eng::Node* objCancel = nullptr;
    eng::Node* objConfirm = nullptr;

    void OnShow(const EventArg& datas) override;
    void OnHide() override;

    void OnBtnClose_Clicked();
    void OnBtnCancel_Clicked();
    void OnBtnConfirm_Clicked();
};

}  // namespace game
