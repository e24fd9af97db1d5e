/*
 * Opens and closes windows by name, loading one template at a time. OpenOn builds an order and
 * queues it while mOpening is set, or else hands it to OpeningStep, which shows a window already
 * in UIDict or instantiates its template for OnTemplateArrived. Each of these paths ends in
 * QueueStep, which takes the next waiting order, then applies the closes held back in
 * mCloseWinNames, and finally reports failed opens. Initialize must run first, because new windows
 * are parented to the layers it stores.
 */
#include "shell/windows/UIManager.h"

#include "engine/core/Log.h"
#include "engine/tasks/Scheduler.h"
#include "engine/widgets/UICanvas.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/LogUtil.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/core/Model.h"

#include <algorithm>

namespace game {
namespace {

/// "This cannot be opened yet: {0}", with the names of the windows.
constexpr int CannotOpenText = 750;

uint64_t ThisFrame() { return eng::Scheduler::Instance().Frame(); }

}  // namespace

std::optional<EOpenType> UIManager::HomeLayer(std::string_view winName) {
    // These cover the screen or must stay above whatever is shown, so the first caller's layer
    // must not decide where they live for the rest of the process.
    if (winName == WinName::Mask || winName == WinName::Toast || winName == WinName::Guide ||
        winName == WinName::Achievement)
        return EOpenType::Fix;
    // No fixed home: the layer of the call that first makes the window decides.
    return std::nullopt;
}

void UIManager::Initialize() {
    LogUtil::Log("window manager initialising");
    eng::UICanvas& canvas = eng::UICanvas::Install();
    mLayers[int(EOpenType::Main)] = canvas.Layer(eng::UILayer::Main).GetHandle();
    mLayers[int(EOpenType::Pop)] = canvas.Layer(eng::UILayer::Pop).GetHandle();
    mLayers[int(EOpenType::Fix)] = canvas.Layer(eng::UILayer::Fix).GetHandle();
}

UIBoxBase* UIManager::FindWindow(std::string_view winName) const {
    auto found = UIDict.find(std::string(winName));
    return found == UIDict.end() ? nullptr : found->second.Get();
}

void UIManager::OpenOn(EOpenType openType, std::string_view winName, BackOrder rBackOrder, EventArg datas) {
    if (winName.empty() || mCloseWinNames.Contains(winName)) return;
    OpenWinOrder order{std::string(winName), openType, std::move(datas), std::move(rBackOrder), {}, EOpenType::Main};
    // A close earlier in the same frame is taken as making way for this window. If Shop closes and
    // opens Bag in one frame and Bag's template fails, OnOpenFailed brings Shop back on its old
    // layer.
    if (mLastClosed && mLastClosed->frame == ThisFrame() && mLastClosed->winName != order.winName) {
        order.madeWayBy = mLastClosed->winName;
        order.madeWayLayer = mLastClosed->layer;
    }
    if (mOpening) {
        mOpenWinOrders.push_back(std::move(order));
        return;
    }
    OpeningStep(std::move(order));
}

void UIManager::OpeningStep(OpenWinOrder order) {
    // The order is dropped with its data, but it may have come from the queue, so the queue must
    // still move on.
    if (OpenWins.Contains(order.winName)) {
        QueueStep();
        return;
    }
    if (UIBoxBase* window = FindWindow(order.winName)) {
        // Marked open before Open runs, so a repeated open from within OnShow is taken as a no-op.
        OpenWins.Add(order.winName);
        window->Open(order.winName, order.openData);
        window->SetBackWin(order.backOrder);
        QueueStep();
        return;
    }
    const EOpenType layer = HomeLayer(order.winName).value_or(order.openType);
    eng::Node* parent = LayerRoot(layer);
    if (!parent) {
        eng::Log::Error("window {}: the window manager has no layers yet (Initialize was not called)", order.winName);
        QueueStep();
        return;
    }
    mOpening = true;
    OpenWins.Add(order.winName);
    // Copied because the order is moved into the callback within the same call that needs the
    // name.
    const std::string name = order.winName;
    eng::Templates::Instantiate(name, *parent, [order = std::move(order)](eng::Node* root) {
        if (UIManager::Exists()) UIManager::Instance().OnTemplateArrived(order, root);
    });
}

void UIManager::OnTemplateArrived(const OpenWinOrder& order, eng::Node* root) {
    UIBoxBase* window = root ? root->GetComponent<UIBoxBase>() : nullptr;
    if (!window) {
        if (root) {
            eng::Log::Error("window {}: its template has no window class at its root", order.winName);
            root->Destroy();
        } else {
            eng::Log::Error("window {}: its template did not load; the window is not shown", order.winName);
        }
        // The name must not stay open, or every later open of it would be taken as a no-op.
        OpenWins.Remove(order.winName);
        OnOpenFailed(order);
        QueueStep();
        return;
    }
    // Recorded before Open, so that a close asked for in OnShow finds the window. As mOpening is
    // still set, that close is held back until QueueStep applies it.
    UIDict[order.winName] = window->HandleAs<UIBoxBase>();
    window->Open(order.winName, order.openData);
    window->SetBackWin(order.backOrder);
    EventManager::Instance().Dispatch(EventName::OnWinOpen, order.winName);
    QueueStep();
}

// Runs waiting orders before held-back closes. With A loading and B and C queued, A's arrival
// starts B; if B exists already it is shown at once and C follows. The closes wait until the queue
// is empty.
void UIManager::QueueStep() {
    if (!mOpenWinOrders.empty()) {
        OpenWinOrder next = std::move(mOpenWinOrders.front());
        mOpenWinOrders.pop_front();
        OpeningStep(std::move(next));
        return;
    }
    // The held-back closes, walked on a copy: a hide may ask for further closes, which are applied
    // in the next round rather than lost.
    while (!mCloseWinNames.Empty()) {
        const std::vector<std::string> names = mCloseWinNames.Snapshot();
        for (const std::string& name : names) HideAndNotify(name);
        // Names leave the set only after all the hides of the round, so an open of one of them
        // asked for by a hide is refused in OpenOn.
        for (const std::string& name : names) mCloseWinNames.Remove(name);
    }
    mOpening = false;
    // Back orders reopened by the hides above were queued, because mOpening was still set. The
    // first starts here, and its own QueueStep carries on with the rest.
    if (!mOpenWinOrders.empty()) {
        OpenWinOrder next = std::move(mOpenWinOrders.front());
        mOpenWinOrders.pop_front();
        OpeningStep(std::move(next));
    }
    ReportFailedOpens();
}

// Runs while mOpening is still set, so the reopen only joins the queue, and the QueueStep that
// follows in OnTemplateArrived starts it.
void UIManager::OnOpenFailed(const OpenWinOrder& order) {
    // The window the player came from, so that the screen keeps something to answer.
    if (!order.madeWayBy.empty() && !IsOpen(order.madeWayBy)) OpenOn(order.madeWayLayer, order.madeWayBy);
    // The box cannot report its own failure.
    if (order.winName != WinName::MessageBox && std::ranges::find(mFailedWins, order.winName) == mFailedWins.end())
        mFailedWins.push_back(order.winName);
}

void UIManager::ReportFailedOpens() {
    // Waits until nothing is loading, so that failures of A and B in one run of the queue give one
    // box naming "A, B".
    if (mOpening || mFailedWins.empty()) return;
    std::string names;
    // The list is emptied before the box is shown, so that opening the box, which may lead back
    // here, does not report the same names again.
    for (const std::string& name : std::exchange(mFailedWins, {})) names += (names.empty() ? "" : ", ") + name;
    if (!Model::Exists()) return;
    const std::string text = LanguageModel::GetLanguage(CannotOpenText, std::vector<std::string>{names});
    Model::Instance().MessageBox().ShowMessageBox(text, true, false, true);
}

// Must run before the hide, since only a window still active counts; closing a hidden one leaves
// the last record as it was. The layer is read from the window's parent, with Main when none
// matches.
void UIManager::NoteClose(const std::string& winName) {
    UIBoxBase* window = FindWindow(winName);
    if (!window || !window->GetNode().ActiveSelf()) return;
    EOpenType layer = EOpenType::Main;
    for (EOpenType candidate : {EOpenType::Main, EOpenType::Pop, EOpenType::Fix})
        if (window->GetNode().Parent() == LayerRoot(candidate)) layer = candidate;
    mLastClosed = ClosedWin{winName, layer, ThisFrame()};
}

bool UIManager::HideAndNotify(const std::string& winName) {
    UIBoxBase* window = FindWindow(winName);
    if (!window) return false;
    // Outside a load, Hide can reopen the back window at once, before this name leaves OpenWins
    // and OnWinClose goes out.
    window->Hide();
    OpenWins.Remove(winName);
    EventManager::Instance().Dispatch(EventName::OnWinClose, winName);
    return true;
}

void UIManager::Close(std::string_view winName) {
    if (winName.empty()) return;
    const std::string name(winName);
    NoteClose(name);
    // While A loads and B waits, closing B just removes its order, whereas closing A is held back
    // until A has arrived and the queue is empty.
    if (mOpening) {
        auto waiting = std::find_if(mOpenWinOrders.begin(), mOpenWinOrders.end(),
                                    [&](const OpenWinOrder& order) { return order.winName == name; });
        if (waiting != mOpenWinOrders.end()) {
            mOpenWinOrders.erase(waiting);
            // The waiting open was only a repeat when the window is open already; the close is
            // still meant for that window.
            if (OpenWins.Contains(name)) mCloseWinNames.Add(name);
            return;
        }
        mCloseWinNames.Add(name);
        return;
    }
    HideAndNotify(name);
}

void UIManager::CloseAll() {
    // Cleared first, so that Close finds no waiting orders and acts on the open windows
    // themselves. The loop walks a copy because closing changes OpenWins.
    mOpenWinOrders.clear();
    for (const std::string& name : OpenWins.Snapshot())
        if (name != WinName::Achievement) Close(name);
}

void UIManager::DestroyUI(std::string_view rWinName) {
    auto found = UIDict.find(std::string(rWinName));
    if (found == UIDict.end()) return;
    eng::Handle<UIBoxBase> window = std::move(found->second);
    // The entry goes before the node, so a lookup during the destruction no longer finds the
    // window, and the next open instantiates its template again.
    UIDict.erase(found);
    if (UIBoxBase* alive = window.Get()) alive->GetNode().Destroy();
}

}  // namespace game
