/*
 * Finds which battle window is waiting for the player and where on the screen to tap to answer it.
 * The helpers look a window up by name through the window manager and turn one of its nodes into
 * window pixels, giving nothing when the window or node is not showing. WindowAnswers::Next is
 * called with a rising frame count, sorts the shown windows into one waiting state, lets a look
 * pass, then returns a single tap. It sends no input itself; the caller gets the place and a text
 * describing the act.
 */
#include "Windows.h"

#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UICanvas.h"
#include "shell/config/WinName.h"
#include "shell/windows/UIManager.h"
#include "engine/widgets/VirtualList.h"
#include "ui/battle/UIBlockList.h"
#include "ui/cards/UICardList.h"

namespace playtest {
namespace {

using game::WinName;

constexpr int FramesPerSecond = 60;
/// How long the player reads the enemy's description before closing it.
constexpr uint64_t ReadFrames = FramesPerSecond / 2;
/// How long the player looks at an offer before answering it.
constexpr uint64_t ThinkFrames = FramesPerSecond / 2;

// Node paths are searched from the window's own root, so the same path can serve two different
// windows.
constexpr std::string_view StartClose = "Desc/Panel/Close";
constexpr std::string_view ReliveDiamond = "Panel/Diamond";
constexpr std::string_view ReliveDecline = "Panel/Close";
constexpr std::string_view OfferClose = "Panel/Close";

// Being open in the manager is not enough: the window's node must also be active in the hierarchy.
// A name with no window gives false.
bool Shown(std::string_view window) {
    const game::UIManager& windows = game::UIManager::Instance();
    const game::UIBoxBase* box = windows.FindWindow(window);
    return windows.IsOpen(window) && box && box->GetNode().ActiveInHierarchy();
}

/// The middle of a shown part of a shown window, in window pixels.
std::optional<eng::Vec2> PlaceOf(std::string_view window, std::string_view path) {
    // This test also guarantees that FindWindow on the next line is not null.
    if (!Shown(window)) return std::nullopt;
    eng::Node* node = game::UIManager::Instance().FindWindow(window)->GetNode().Find(path);
    if (!node || !eng::RectTransform::Of(*node) || !node->ActiveInHierarchy()) return std::nullopt;
    return eng::UICanvas::Instance().WindowMiddleOf(*node);
}

bool StartDescShown() { return PlaceOf(WinName::BattleStart, StartClose).has_value(); }

constexpr std::string_view CardListClose = "Panel/Close";

/// The first block type the block list offers.
std::optional<eng::Vec2> BlockChoice() {
    if (!Shown(WinName::BlockList)) return std::nullopt;
    auto* list = dynamic_cast<game::UIBlockList*>(game::UIManager::Instance().FindWindow(WinName::BlockList));
    if (!list) return std::nullopt;
    // Takes the cells in list order and skips those whose button is missing or hidden.
    for (game::BlockGridCell* cell : list->Cells())
        if (eng::Node* button = cell->GetNode().Find("Button"); button && button->ActiveInHierarchy())
            return eng::UICanvas::Instance().WindowMiddleOf(*button);
    return std::nullopt;
}

/// The first card the card list lets be picked; its close button when it offers no pick.
std::optional<eng::Vec2> CardChoice() {
    if (!Shown(WinName::CardList)) return std::nullopt;
    auto* list = dynamic_cast<game::UICardList*>(game::UIManager::Instance().FindWindow(WinName::CardList));
    // A missing list, grid or first cell leaves this null, which ends at the close button below.
    eng::ListCell* first = list && list->gridView ? list->gridView->CellFor(0) : nullptr;
    if (eng::Node* choose = first ? first->GetNode().Find("Choose") : nullptr; choose && choose->ActiveInHierarchy())
        return eng::UICanvas::Instance().WindowMiddleOf(*choose);
    return PlaceOf(WinName::CardList, CardListClose);
}

}  // namespace

bool WindowWaiting() {
    // Comes before any Instance() call, so asking before the manager exists simply gives false.
    if (!game::UIManager::Exists()) return false;
    // The start window's entry takes no taps: a battle that does not wait for it goes on under it.
    return StartDescShown() || Shown(WinName::Relive) || Shown(WinName::Ads) || Shown(WinName::BlockList) ||
           Shown(WinName::CardList);
}

bool MaskShown() { return game::UIManager::Exists() && Shown(WinName::Mask); }

std::optional<WindowTap> WindowAnswers::Next(Player& player, const Sight& sight, uint64_t frame) {
    const bool relive = Shown(WinName::Relive);
    // The order matters: the offer of diamonds counts only while the relive window is shown too,
    // so it must be tested before the plain relive case.
    const Waiting state = relive && Shown(WinName::Ads) ? Waiting::Offer
                          : relive                      ? Waiting::Relive
                          : StartDescShown()            ? Waiting::Start
                          : Shown(WinName::BlockList)   ? Waiting::BlockPick
                          : Shown(WinName::CardList)    ? Waiting::CardPick
                                                        : Waiting::None;
    // The choice lasts as long as one showing of the relive window; the next showing asks the
    // player afresh.
    if (!relive) mChoice.reset();
    // A new state only starts the look. A start window first seen at frame 100 gets no tap before
    // frame 130, since ReadFrames is 60 / 2 = 30.
    if (mSeen != state) {
        mSeen = state;
        mSeenFrame = frame;
        return std::nullopt;
    }
    // The subtraction is unsigned, so the frame must never run backwards between calls.
    if (mSeen == Waiting::None || frame - mSeenFrame < (mSeen == Waiting::Start ? ReadFrames : ThinkFrames)) return std::nullopt;
    // The next answer to the same window waits another look.
    mSeenFrame = frame;

    std::optional<eng::Vec2> at;
    std::string what;
    if (mSeen == Waiting::Start) {
        at = PlaceOf(WinName::BattleStart, StartClose);
        what = "closes the enemy's description";
    } else if (mSeen == Waiting::BlockPick) {
        at = BlockChoice();
        what = "picks the first block type offered";
    } else if (mSeen == Waiting::CardPick) {
        at = CardChoice();
        what = "picks the first card offered, or closes the list";
    } else if (mSeen == Waiting::Offer) {
        // Recorded so that, once the offer is closed and the relive window is waiting again, the
        // last branch gives up instead of asking the player again.
        mChoice = ReliveChoice::Decline;
        at = PlaceOf(WinName::Ads, OfferClose);
        what = "closes the offer of diamonds";
    } else if (!mChoice) {
        // The player is asked once per showing. If it pays at frame 200 and the same window is
        // still waiting at frame 230, the last branch declines.
        mChoice = player.Relive(sight);
        const bool pay = *mChoice == ReliveChoice::PayDiamonds;
        at = PlaceOf(WinName::Relive, pay ? ReliveDiamond : ReliveDecline);
        what = pay ? "relive offered: pays the diamonds" : "relive offered: declines";
    } else {
        at = PlaceOf(WinName::Relive, ReliveDecline);
        what = "gives up the relive";
    }
    // The look was restarted above, so a button that is not showing yet is tried again only after
    // another full wait.
    if (!at) return std::nullopt;
    return WindowTap{*at, what};
}

}  // namespace playtest
