/*
 * Shows the message held by the shared message box model and reports the player's answer back to
 * it. OnShow copies the model's texts and button flags into the bound widgets, so the model must
 * be filled before the window opens. Cancel and confirm run the model's action and then close, and
 * a frame after hiding the model is told that the box has gone.
 */
#include "ui/common/UIMessageBox.h"

#include "engine/tasks/Scheduler.h"
#include "engine/widgets/Text.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/core/Model.h"

namespace game {

namespace {
MessageBoxModel& Box() { return Model::Instance().MessageBox(); }
}  // namespace

const eng::BindTable<UIMessageBox>& UIMessageBox::Bindings() {
    static const auto table = eng::BindTable<UIMessageBox>()
                                  .Field("TxTitle", &UIMessageBox::TxTitle)
                                  .Field("TxContent", &UIMessageBox::TxContent)
                                  .Field("objClose", &UIMessageBox::objClose)
                                  .Field("objCancel", &UIMessageBox::objCancel)
                                  .Field("objConfirm", &UIMessageBox::objConfirm)
                                  .Handler("OnBtnClose_Clicked", &UIMessageBox::OnBtnClose_Clicked)
                                  .Handler("OnBtnCancel_Clicked", &UIMessageBox::OnBtnCancel_Clicked)
                                  .Handler("OnBtnConfirm_Clicked", &UIMessageBox::OnBtnConfirm_Clicked);
    return table;
}

void UIMessageBox::OnShow(const EventArg& datas) {
    const MessageBoxModel& box = Box();
    // Every widget is tested because the fields start as null and stay so when the template binds
    // nothing to them.
    if (TxTitle) TxTitle->SetText(box.TxTitle());
    if (TxContent) TxContent->SetText(box.TxContent());
    if (objClose) objClose->SetActive(box.IsCloseBtnShow());
    if (objCancel) objCancel->SetActive(box.IsCancelBtnShow());
    if (objConfirm) objConfirm->SetActive(box.IsConfirmBtnShow());
    UIBoxBase::OnShow(datas);
}

void UIMessageBox::OnHide() {
    UIBoxBase::OnHide();
    // The window manager counts the box as open until its close has finished; the next message
    // opens it again on the next frame, when it is free.
    eng::Scheduler::Instance().NextFrame([] {
        // The callback captures nothing, so it does not matter whether the window still exists;
        // the model is checked because it may be gone a frame later.
        if (Model::Exists()) Model::Instance().MessageBox().OnBoxHidden();
    });
}

void UIMessageBox::OnBtnClose_Clicked() { Close(); }

void UIMessageBox::OnBtnCancel_Clicked() {
    Box().RunCancel();
    Close();
}

void UIMessageBox::OnBtnConfirm_Clicked() {
    Box().RunConfirm();
    Close();
}

}  // namespace game
