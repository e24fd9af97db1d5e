#pragma once
// Opens, hides and remembers the windows by name on the canvas's three layers (Main < Pop < Fix).
// A window is made from its template the first time it is opened and kept for reuse; it stays on
// the layer of the call that made it, but for the mask, the toast, the guide and the achievement
// pop-up, which always live on Fix so that they cover whatever is shown.
//
// One template loads at a time. While one loads (the load phase), opens wait in a queue and run in
// order, and closes are held back and applied together when the queue has run empty. Every window
// made sends "OnWinOpen" with its name, and every close of a made window sends "OnWinClose".
//
// A template that fails to load is logged and the queue goes on, but the player is never left on
// an empty frame: a window that closed itself to make way for the one that failed (closed in the
// same frame as the open was asked for) is opened again, and when the load phase ends one message
// box names every window that could not be opened.
//
// A destroyed window leaves the manager at once and is freed at the end of the frame, so a window
// may destroy itself inside its own OnHide.

#include "engine/scene/Node.h"
#include "engine/templates/Templates.h"
#include "shell/config/WinName.h"
#include "shell/core/Singleton.h"
#include "shell/windows/OpenWinOrder.h"
#include "shell/windows/SlotSet.h"
#include "shell/windows/UIBoxBase.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

class UIManager : public Singleton<UIManager> {
public:
    /// Lets templates name window class T by `className` (`script="UILobby"`).
    template <class T>
    static void RegisterWindow(std::string className) {
        static_assert(std::is_base_of_v<UIBoxBase, T>, "a window class derives from UIBoxBase");
        eng::Templates::Instance().Scripts().Add<T>(std::move(className));
    }

    /// The layer a window always lives on, whichever call makes it; none for the others.
    static std::optional<EOpenType> HomeLayer(std::string_view winName);

    /// Takes the three layer roots of the canvas, installing the canvas when there is none.
    void Initialize();

    void Open(std::string_view winName, BackOrder rBackOrder = {}, EventArg datas = {}) {
        OpenOn(EOpenType::Main, winName, std::move(rBackOrder), std::move(datas));
    }
    void OpenPop(std::string_view winName, BackOrder rBackOrder = {}, EventArg datas = {}) {
        OpenOn(EOpenType::Pop, winName, std::move(rBackOrder), std::move(datas));
    }
    void OpenFix(std::string_view winName, BackOrder rBackOrder = {}, EventArg datas = {}) {
        OpenOn(EOpenType::Fix, winName, std::move(rBackOrder), std::move(datas));
    }
    /// The same calls with the window's data given as separate values.
    template <class A, class... More>
        requires(!SingleEventArg<A, More...>)
    void Open(std::string_view winName, BackOrder rBackOrder, A&& data, More&&... more) {
        Open(winName, std::move(rBackOrder), EventArg(std::forward<A>(data), std::forward<More>(more)...));
    }
    template <class A, class... More>
        requires(!SingleEventArg<A, More...>)
    void OpenPop(std::string_view winName, BackOrder rBackOrder, A&& data, More&&... more) {
        OpenPop(winName, std::move(rBackOrder), EventArg(std::forward<A>(data), std::forward<More>(more)...));
    }
    template <class A, class... More>
        requires(!SingleEventArg<A, More...>)
    void OpenFix(std::string_view winName, BackOrder rBackOrder, A&& data, More&&... more) {
        OpenFix(winName, std::move(rBackOrder), EventArg(std::forward<A>(data), std::forward<More>(more)...));
    }
    /// Opens through the layer call of `openType`.
    void OpenOn(EOpenType openType, std::string_view winName, BackOrder rBackOrder = {}, EventArg datas = {});

    void Close(std::string_view winName);
    /// Drops the waiting opens and closes every open window but the achievement pop-up.
    void CloseAll();
    /// Shown, or its template loading.
    bool IsOpen(std::string_view rWinName) const { return OpenWins.Contains(rWinName); }
    /// Forgets the window and frees it at the end of the frame; the open names are not changed.
    void DestroyUI(std::string_view rWinName);

    /// The made window of that name, or none.
    UIBoxBase* FindWindow(std::string_view winName) const;
    /// A template load is under way.
    bool IsOpening() const { return mOpening; }
    /// The names of the windows shown or loading, in enumeration order.
    std::vector<std::string> OpenWinNames() const { return OpenWins.Snapshot(); }
    eng::Node* LayerRoot(EOpenType layer) const { return mLayers[int(layer)].Get(); }

private:
    friend class Singleton<UIManager>;
    UIManager() = default;

    /// A window closed and the frame it closed in: the window that asks for the next open of
    /// that frame, when it is one that made way for it.
    struct ClosedWin {
        std::string winName;
        EOpenType layer = EOpenType::Main;
        uint64_t frame = 0;
    };

    void OpeningStep(OpenWinOrder order);
    /// Brings back the window that made way for a failed open and notes the name for the report.
    void OnOpenFailed(const OpenWinOrder& order);
    void ReportFailedOpens();
    void NoteClose(const std::string& winName);
    void OnTemplateArrived(const OpenWinOrder& order, eng::Node* root);
    void QueueStep();
    /// Hides a made window and tells the listeners; false when there is no such window.
    bool HideAndNotify(const std::string& winName);

    eng::Handle<eng::Node> mLayers[3];
    std::unordered_map<std::string, eng::Handle<UIBoxBase>> UIDict;
    SlotSet OpenWins;
    bool mOpening = false;
    std::deque<OpenWinOrder> mOpenWinOrders;
    SlotSet mCloseWinNames;
    std::optional<ClosedWin> mLastClosed;
    std::vector<std::string> mFailedWins;
};

}  // namespace game
