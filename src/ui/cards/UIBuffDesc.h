#pragma once
// The buff description window, opened by tapping a buff icon: the icon, the name and the buff's
// description with its current numbers. It pauses the battle while open.

#include "shell/windows/UIBoxBase.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class BuffBase;

class UIBuffDesc : public UIBoxBase {
public:
    static const eng::BindTable<UIBuffDesc>& Bindings();

    eng::Image* imgIcon = nullptr;
    eng::Text* txName = nullptr;
    eng::Text* txDesc = nullptr;

    /// datas: [BuffBase*]; a missing buff or row is logged and shows nothing.
    void OnShow(const EventArg& datas) override;
    void OnBtnClose_Clicked();
};

}  // namespace game
