#pragma once
// The base of every window: the component at the root of a window's template that the window
// manager shows, hides and remembers by name. A window reads its data and binds its events in
// OnShow and lets them go in OnHide; hiding reopens its back order, when it has one.
//
// A window class is registered by name (`UIManager::RegisterWindow<T>`), and its template names
// it with `script="..."`. A class with nothing to bind uses this base's empty bind table.

#include "engine/scene/Node.h"
#include "engine/templates/Binding.h"
#include "shell/core/EventArg.h"
#include "shell/windows/OpenWinOrder.h"

#include <string>
#include <string_view>

namespace game {

class UIBoxBase : public eng::Component {
public:
    static const eng::BindTable<UIBoxBase>& Bindings();

    const std::string& WinName() const { return mWinName; }
    const BackOrder& BackWin() const { return mBackOreder; }

    /// Takes the name, shows the window at its layer's origin and hands it the data.
    virtual void Open(std::string_view rWinName, const EventArg& datas);
    virtual void OnShow(const EventArg& datas) { AddListener(); }
    /// Asks the window manager to close this window.
    virtual void Close();
    /// Asks the window manager to destroy this window, so that it is made anew when next opened.
    virtual void DestroyUI();
    virtual void OnHide() { RemoveListener(); }
    virtual void AddListener() {}
    virtual void RemoveListener() {}

    /// Deactivates a shown window, runs OnHide and reopens the back order; nothing when hidden.
    void Hide();
    void SetBackWin(BackOrder rBackOrder) { mBackOreder = std::move(rBackOrder); }

protected:
    std::string mWinName;
    BackOrder mBackOreder;
};

}  // namespace game
