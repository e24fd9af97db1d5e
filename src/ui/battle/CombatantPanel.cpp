/*
 * Paints one combatant's hit points, shield, power and poison shares into the widgets bound to the
 * panel. It keeps none of the values it is given, so the screen shows whatever the last call to
 * each method passed. A widget or node that is not bound is skipped, and the rest are still
 * updated.
 */
#include "ui/battle/CombatantPanel.h"

#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/battle/UIGame.h"

#include <fmt/format.h>

namespace game {

namespace {

void SetText(eng::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetActive(eng::Node* node, bool active) {
    if (node) node->SetActive(active);
}

// The fill is always written, the offset only when `moved` is set, so a share can empty without
// jumping from where it stood.
void PlaceShare(eng::Image* share, bool moved, float offset, float fill) {
    if (!share) return;
    if (moved)
        if (eng::RectTransform* rect = eng::RectTransform::Of(share->GetNode())) rect->SetOffsetMax({offset, 0});
    share->SetFillAmount(fill);
}

}  // namespace

const eng::BindTable<CombatantPanel>& CombatantPanel::Bindings() {
    static const auto table = eng::BindTable<CombatantPanel>()
                                  .Field("imgHp", &CombatantPanel::imgHp)
                                  .Field("imgPoison", &CombatantPanel::imgPoison)
                                  .Field("imgBleed", &CombatantPanel::imgBleed)
                                  .Field("txHp", &CombatantPanel::txHp)
                                  .Field("txShield", &CombatantPanel::txShield)
                                  .Field("objShield", &CombatantPanel::objShield)
                                  .Field("txPower", &CombatantPanel::txPower)
                                  .Field("objPower", &CombatantPanel::objPower)
                                  .Field("transBuff", &CombatantPanel::transBuff);
    return table;
}

void CombatantPanel::ShowHp(int hp, int maxHp, int shield) {
    SetText(txHp, fmt::format("{}/{}", hp, maxHp));
    // The casts keep the fraction: 30 of 80 fills 0.375, where integer division would give 0. A
    // maximum of 0 gives an empty bar instead of a division by zero.
    if (imgHp) imgHp->SetFillAmount(maxHp > 0 ? float(hp) / float(maxHp) : 0.0f);
    SetText(txShield, std::to_string(shield));
    SetActive(objShield, shield != 0);
}

void CombatantPanel::ShowPower(int power) {
    SetText(txPower, std::to_string(power));
    SetActive(objPower, power > 0);
}

// Only the fills are reset. The shares keep their offsets until a preview moves them.
void CombatantPanel::ClearPoison() {
    if (imgPoison) imgPoison->SetFillAmount(0);
    if (imgBleed) imgBleed->SetFillAmount(0);
}

void CombatantPanel::ShowPoison(const PoisonPreview& preview) {
    PlaceShare(imgPoison, preview.PoisonMoved, preview.PoisonOffset, preview.PoisonFill);
    PlaceShare(imgBleed, preview.BleedMoved, preview.BleedOffset, preview.BleedFill);
}

// Gives 0 when the bar is unbound or has no rectangle, so a caller must be ready for 0 before
// dividing by it.
float CombatantPanel::BarWidth() const {
    const eng::RectTransform* bar = imgHp ? eng::RectTransform::Of(imgHp->GetNode()) : nullptr;
    return bar ? bar->Size().x : 0.0f;
}

}  // namespace game
