#pragma once
// The message box's texts, buttons and actions. A box asked for while one is shown waits its turn
// and shows when the one before it has been answered, so every box appears and its buttons run the
// actions of the message it shows, also when an action asks for the next box.

#include "shell/core/ModelBase.h"

#include <deque>
#include <functional>
#include <string>

namespace game {

struct MessageBoxRequest {
    std::string TxTitle;
    std::string TxContent;
    bool IsCloseBtnShow = true;
    bool IsCancelBtnShow = true;
    bool IsConfirmBtnShow = true;
    std::function<void()> OnCancelEvent;
    std::function<void()> OnConfirmEvent;
};

class MessageBoxModel : public ModelBase {
public:
    /// Text id of the title of a box that names none.
    static constexpr int DefaultTitleText = 20;

    void ShowMessageBox(std::string title, std::string content, bool showClose, bool showCancel, bool showConfirm,
                        std::function<void()> onCancel, std::function<void()> onConfirm);
    void ShowMessageBox(std::string content, std::function<void()> onConfirm);
    void ShowMessageBox(std::string content, bool showClose, std::function<void()> onCancel, std::function<void()> onConfirm);
    void ShowMessageBox(std::string content, bool showClose, bool showCancel, bool showConfirm);

    /// The box being shown, or the last one shown.
    const MessageBoxRequest& Current() const { return mCurrent; }
    const std::string& TxTitle() const { return mCurrent.TxTitle; }
    const std::string& TxContent() const { return mCurrent.TxContent; }
    bool IsCloseBtnShow() const { return mCurrent.IsCloseBtnShow; }
    bool IsCancelBtnShow() const { return mCurrent.IsCancelBtnShow; }
    bool IsConfirmBtnShow() const { return mCurrent.IsConfirmBtnShow; }
    bool Showing() const { return mShowing; }
    size_t WaitingCount() const { return mWaiting.size(); }

    /// The windows layer's way of opening the box's window on the Pop layer.
    void SetOpenWindow(std::function<void()> openWindow) { mOpenWindow = std::move(openWindow); }

    /// The shown box's buttons run these before they close it.
    void RunCancel() const;
    void RunConfirm() const;
    /// The box's window reports that it has hidden; the next waiting box shows.
    void OnBoxHidden();

private:
    void Request(MessageBoxRequest request);
    void ShowNext();

    MessageBoxRequest mCurrent;
    std::deque<MessageBoxRequest> mWaiting;
    bool mShowing = false;
    std::function<void()> mOpenWindow;
};

}  // namespace game
