#pragma once
// One combatant's panel on the battle screen: the hit-point bar with its poison and bleed shares,
// the shield badge, the power badge (only the hero's is ever shown) and the row its buff icons
// live in. The screen includes the same cell for both sides and fills each from its combatant.

#include "engine/templates/Binding.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

struct PoisonPreview;

class CombatantPanel : public eng::Component {
public:
    static const eng::BindTable<CombatantPanel>& Bindings();

    eng::Image* imgHp = nullptr;
    eng::Image* imgPoison = nullptr;
    eng::Image* imgBleed = nullptr;
    eng::Text* txHp = nullptr;
    eng::Text* txShield = nullptr;
    eng::Node* objShield = nullptr;
    eng::Text* txPower = nullptr;
    eng::Node* objPower = nullptr;
    eng::Node* transBuff = nullptr;

    /// The bar's fill and text; the shield badge shows while the shield is not 0.
    void ShowHp(int hp, int maxHp, int shield);
    /// The power badge shows while the power is above 0.
    void ShowPower(int power);
    /// Both shares empty, as a battle opens.
    void ClearPoison();
    /// Places both shares as `preview` says; a share left empty keeps its place.
    void ShowPoison(const PoisonPreview& preview);
    /// The width the shares are measured against.
    float BarWidth() const;
};

}  // namespace game
