#pragma once
// The gift-code window: the player types a promotional code and sends it to the redemption
// service; granted diamonds arrive later and show on the window's own diamond count. A code that
// cannot be sent (empty, too long, or gift codes not set up in this deployment) is refused with a
// toast. The sponsor button opens the maker's page, an address of the deployment.

#include "shell/windows/UIBoxBase.h"

namespace eng {
class Text;
class TextInput;
}  // namespace eng

namespace game {

class UIGiftCode : public UIBoxBase {
public:
    /// Shown for an empty code.
    static constexpr int EmptyCodeTextId = 147;
    /// Shown when this deployment names no redemption service.
    static constexpr int NotConfiguredTextId = 330;
    /// Shown for a code longer than the service takes (a format with the limit).
    static constexpr int InvalidCodeTextId = 331;
    /// Shown when the deployment names no sponsor page.
    static constexpr int NoSponsorTextId = 332;

    eng::TextInput* inputCode = nullptr;
    eng::Text* txDiamond = nullptr;

    static const eng::BindTable<UIGiftCode>& Bindings();

    void OnShow(const EventArg& datas) override;
    void AddListener() override;
    void RemoveListener() override;

    void OnBtnSubmit_Clicked();
    void OnBtnSponsor_Clicked();

private:
    void OnAttrChange(const EventArg& arg);
    void ShowDiamond();
};

}  // namespace game
