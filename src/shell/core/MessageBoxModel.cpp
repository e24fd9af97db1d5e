/*
 * Shows message boxes one at a time from a first-in, first-out queue. The ShowMessageBox overloads
 * fill in a request, and Request queues it and opens it at once if no box is up. The window then
 * reads the current request, runs its action and reports through OnBoxHidden, which brings up the
 * next one.
 */
#include "shell/core/MessageBoxModel.h"

#include "engine/core/Log.h"
#include "shell/config/LanguageModel.h"

namespace game {

namespace {
// The title is looked up when the box is asked for, not when it shows, so a waiting box keeps the
// text it was given.
std::string DefaultTitle() { return LanguageModel::GetLanguage(MessageBoxModel::DefaultTitleText); }
}  // namespace

void MessageBoxModel::ShowMessageBox(std::string title, std::string content, bool showClose, bool showCancel,
                                     bool showConfirm, std::function<void()> onCancel, std::function<void()> onConfirm) {
    Request({std::move(title), std::move(content), showClose, showCancel, showConfirm, std::move(onCancel), std::move(onConfirm)});
}

void MessageBoxModel::ShowMessageBox(std::string content, std::function<void()> onConfirm) {
    // The cancel action is left empty, so RunCancel does nothing for this box.
    Request({DefaultTitle(), std::move(content), true, true, true, {}, std::move(onConfirm)});
}

void MessageBoxModel::ShowMessageBox(std::string content, bool showClose, std::function<void()> onCancel,
                                     std::function<void()> onConfirm) {
    Request({DefaultTitle(), std::move(content), showClose, true, true, std::move(onCancel), std::move(onConfirm)});
}

void MessageBoxModel::ShowMessageBox(std::string content, bool showClose, bool showCancel, bool showConfirm) {
    Request({DefaultTitle(), std::move(content), showClose, showCancel, showConfirm, {}, {}});
}

void MessageBoxModel::Request(MessageBoxRequest request) {
    mWaiting.push_back(std::move(request));
    if (!mShowing) ShowNext();
}

void MessageBoxModel::ShowNext() {
    if (mWaiting.empty()) return;
    mCurrent = std::move(mWaiting.front());
    mWaiting.pop_front();
    // Set before the window opens, so a box requested while it is opening joins the queue instead
    // of replacing the current one.
    mShowing = true;
    if (mOpenWindow) mOpenWindow();
    else eng::Log::Error("message box \"{}\" has no window to show it", mCurrent.TxContent);
}

void MessageBoxModel::RunCancel() const {
    // A copy, so that an action asking for another box cannot change the one running.
    if (auto action = mCurrent.OnCancelEvent) action();
}

void MessageBoxModel::RunConfirm() const {
    if (auto action = mCurrent.OnConfirmEvent) action();
}

void MessageBoxModel::OnBoxHidden() {
    if (!mShowing) return;
    // Cleared first so that, when nothing waits, the next Request shows at once; ShowNext sets it
    // again if it opens a box.
    mShowing = false;
    ShowNext();
}

}  // namespace game
