#include "Screen.h"

#include "StandIns.h"
#include "battle/BattleController.h"
#include "battle/deck/CardPickManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UICanvas.h"
#include "shell/config/WinName.h"
#include "shell/windows/UIManager.h"
#include "ui/battle/CardSimpleCell.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace playtest {
namespace {

/// How far above a hand card's middle the player lets it go, in canvas pixels: well past the
/// play line, so that a card let go there is played however the cell's rest place lies.
constexpr float PlayDragHeight = game::CardSimpleCell::PlayLine + 160;

eng::Node* ShownScreen() {
    if (!game::UIManager::Exists()) return nullptr;
    game::UIBoxBase* screen = game::UIManager::Instance().FindWindow(game::WinName::Game);
    if (!screen || !screen->GetNode().ActiveInHierarchy()) return nullptr;
    return &screen->GetNode();
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

/// The middle of a node's rectangle, in canvas pixels (y down from the top).
eng::Vec2 CanvasMiddle(const eng::Node& node) { return eng::UICanvas::Instance().CanvasMiddleOf(node); }

eng::Vec2 ToWindow(eng::Vec2 canvas) { return eng::UICanvas::Instance().CanvasToWindow(canvas); }

/// The shown, pressable button of the screen whose name holds `word` and none of `unlike`.
std::optional<eng::Vec2> ButtonNamed(std::string_view word, std::initializer_list<std::string_view> unlike = {}) {
    eng::Node* screen = ShownScreen();
    if (!screen) return std::nullopt;
    std::vector<eng::Button*> buttons;
    screen->GetComponentsInChildren(buttons);
    for (eng::Button* button : buttons) {
        const std::string name = Lower(button->GetNode().Name());
        if (name.find(word) == std::string::npos) continue;
        if (std::any_of(unlike.begin(), unlike.end(), [&](std::string_view no) { return name.find(no) != std::string::npos; }))
            continue;
        if (!button->GetNode().ActiveInHierarchy()) continue;
        return ToWindow(CanvasMiddle(button->GetNode()));
    }
    return std::nullopt;
}

}  // namespace

bool ScreenShowsParts() {
    const std::vector<std::string_view> stoodIn = StoodIn();
    return std::find(stoodIn.begin(), stoodIn.end(), game::WinName::Game) == stoodIn.end();
}

std::optional<eng::Vec2> EndTurnButton() { return ButtonNamed("endturn"); }

std::optional<eng::Vec2> DrawButton() { return ButtonNamed("pick", {"point"}); }

CardGrip HandCard(int index) {
    eng::Node* screen = ShownScreen();
    const game::CardList& hand = game::CardPickManager::Instance().ChooseCardList;
    if (!screen || index < 0 || size_t(index) >= hand.size() || !hand[size_t(index)]) return {};
    std::vector<game::CardSimpleCell*> cells;
    screen->GetComponentsInChildren(cells);
    for (game::CardSimpleCell* cell : cells) {
        if (!cell->Data() || cell->Data()->UID != hand[size_t(index)]->UID) continue;
        if (cell->Draging()) return {CardGrip::State::Moving, {}, {}};
        // Canvas positions count y down from the top: up the screen is less.
        const eng::Vec2 middle = CanvasMiddle(cell->GetNode());
        return {CardGrip::State::Shown, ToWindow(middle), ToWindow({middle.x, middle.y - PlayDragHeight})};
    }
    return {};
}

void StandInPlayCard(int index) { game::BattleController::Instance().PlayCard(index); }

void StandInDraw() { game::BattleController::Instance().DrawCard(); }

void StandInEndTurn() { game::BattleController::Instance().EndTurn(); }

}  // namespace playtest
