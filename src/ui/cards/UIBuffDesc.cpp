/*
 * Fills the buff window from the buff passed as its first datum, pauses the battle when it shows,
 * and resumes it from the close button. The contents are set before the base class shows the
 * window.
 */
#include "ui/cards/UIBuffDesc.h"

#include "battle/BattleGame.h"
#include "buffs/BuffBase.h"
#include "engine/core/Log.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "shell/assets/SpriteManager.h"
#include "shell/config/ConfigRows.h"

namespace game {

namespace {
constexpr const char* BuffAtlas = "BuffIcon";
}

const eng::BindTable<UIBuffDesc>& UIBuffDesc::Bindings() {
    static const auto table = eng::BindTable<UIBuffDesc>()
                                  .Field("imgIcon", &UIBuffDesc::imgIcon)
                                  .Field("txName", &UIBuffDesc::txName)
                                  .Field("txDesc", &UIBuffDesc::txDesc)
                                  .Handler("OnBtnClose_Clicked", &UIBuffDesc::OnBtnClose_Clicked);
    return table;
}

void UIBuffDesc::OnShow(const EventArg& datas) {
    BuffBase* buff = datas.Get<BuffBase*>(0);
    // A row implies a buff, so the later tests of `row` alone are enough to make the call to
    // buff->GetDesc() valid.
    const BuffConfig* row = buff ? buff->RefConfig() : nullptr;
    if (!row) eng::Log::Error("the buff description was opened without a buff that has a row");
    if (imgIcon && row) SpriteManager::Instance().SetSprite(*imgIcon, BuffAtlas, row->Icon);
    // Without a row the text is emptied, so the name of the buff shown before does not remain.
    if (txName) txName->SetText(row ? row->Name() : std::string());
    if (txDesc) txDesc->SetText(row ? buff->GetDesc() : std::string());
    UIBoxBase::OnShow(datas);
    // The window can also open with no battle running, in which case there is nothing to pause.
    if (BattleGame* battle = BattleGame::Instance()) battle->PauseGame();
}

void UIBuffDesc::OnBtnClose_Clicked() {
    Close();
    if (BattleGame* battle = BattleGame::Instance()) battle->ResumeGame();
}

}  // namespace game
