/*
 * Tests the windows that lie over a battle: floating texts, particle effects and the card just
 * played. Most tests open an overlay, raise the event or change the fighter data it answers to,
 * step the engine a counted number of frames, and then read the window's cells and widgets. The
 * timing is exact because it counts engine frames, not wall time. Several checks depend on which
 * cell is reused, so the order of the events and the frames between them matter. The last test
 * puts all the overlays over a button to see that taps pass through and that closed windows leave
 * no handlers behind.
 */
#include "battle/BattleGame.h"
#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "ui/GameWindowsFixture.h"
#include "ui/battle/UIAnimationText.h"
#include "ui/battle/UIBattleParticle.h"
#include "ui/battle/UICardUse.h"
#include "ui/cards/CardCell.h"
#include "ui/common/CommonWidgets.h"

#include <algorithm>
#include <functional>
#include <set>
#include <map>

namespace game::testing {
namespace {

// Turns the durations in these tests into engine steps: a text that floats for a second is gone
// after 61 frames.
constexpr int FramesPerSecond = 60;
// Frames given to a sprite's atlas before its path is checked. Later waits subtract them, so the
// total still comes to the intended time.
constexpr int AtlasFrames = 3;

// Brings the game to the lobby before each test and offers helpers that send the overlays' events
// and look into their cells.
class BattleOverlaysTest : public GameWindowsTest {
protected:
    void SetUp() override {
        GameWindowsTest::SetUp();
        BootToLobby();
        // Drops the sounds played on the way to the lobby, so a test's first look at the sounds
        // holds only its own.
        Sounds().TakePlays();
    }

    // The cast is unchecked: it requires the audio backend of these tests to be the recording one.
    static eng::RecordingBackend& Sounds() { return static_cast<eng::RecordingBackend&>(eng::Audio::Instance().Backend()); }
    // Taking the plays also empties the record, so each call gives only the sounds since the one
    // before.
    static std::vector<std::string> PlayedSounds() {
        std::vector<std::string> items;
        for (const auto& play : Sounds().TakePlays()) items.push_back(play.Item);
        return items;
    }

    // W must be the window's real type, as the cast result is dereferenced at once.
    template <class W>
    W& OpenOverlay(std::string_view name) {
        UIManager::Instance().OpenPop(name);
        EXPECT_TRUE(Reach(name)) << name;
        return *dynamic_cast<W*>(UIManager::Instance().FindWindow(name));
    }

    // Asks for inactive children too, so the count covers cells hidden and waiting for reuse as
    // well as those on show.
    template <class C>
    static std::vector<C*> Cells(UIBoxBase& window) {
        std::vector<C*> cells;
        window.GetNode().GetComponentsInChildren(cells, true);
        return cells;
    }
    /// The cells shown now, by their text.
    static std::map<std::string, AnimationTextCell*> ShownTexts(UIAnimationText& window) {
        // Keyed by text, so two cells showing the same words would count as one; tests that count
        // cells give each text its own wording.
        std::map<std::string, AnimationTextCell*> shown;
        for (AnimationTextCell* cell : Cells<AnimationTextCell>(window))
            if (cell->GetNode().ActiveSelf()) shown[cell->TxValue->GetText()] = cell;
        return shown;
    }

    // Every text goes to the same point, which suits the tests that care about timing rather than
    // place.
    static void SendText(EEffectTextType type, const std::string& text) {
        EventManager::Instance().Dispatch(EventName::EffectText, type, text, eng::Vec3{1, 4, 0});
    }
    static void SendParticle(int type, std::string name, std::string sound) {
        ParticleOrder order;
        order.ParticleType = type;
        order.Name = std::move(name);
        order.Sound = std::move(sound);
        order.Pos = {-2, 5, 0};
        // As the battle's effect queue sends it: a pointer to its own record, good for the dispatch only.
        const ParticleOrder* shown = &order;
        EventManager::Instance().Dispatch(EventName::PlayBattleParticle, shown);
        // Changed as soon as the dispatch returns, so a window that kept the pointer instead of
        // reading the order at once would fail the sprite checks.
        order.Name = "overwritten";
    }
};

// Texts sent together start 18 frames apart, and each holds its cell for 60. At frame 72 the first
// cell has been free since about frame 60 while the second, third and fourth are still busy, so
// the fifth text reuses the first cell and four cells are enough.
TEST_F(BattleOverlaysTest, FiveTextsInOneFrameStartAThirdOfASecondApartAndTheFirstCellServesTheFifth) {
    UIAnimationText& window = OpenOverlay<UIAnimationText>(WinName::AnimationText);
    const uint64_t sent = Frame();
    for (int i = 1; i <= 5; ++i) SendText(EEffectTextType::Hurt, "血量-" + std::to_string(i));

    std::map<std::string, uint64_t> startedAt;
    std::map<std::string, AnimationTextCell*> cellOf;
    size_t mostShown = 0;
    // Runs 151 steps, past the end of the fifth text at about 72 + 60 = 132, so the window must be
    // empty afterwards.
    for (int frame = 0; frame <= 2 * FramesPerSecond + 30; ++frame) {
        const auto shown = ShownTexts(window);
        mostShown = std::max(mostShown, shown.size());
        // emplace succeeds only the first time a text is seen, so this records the frame a text
        // started and the cell it started in.
        for (const auto& [text, cell] : shown)
            if (startedAt.emplace(text, Frame() - sent).second) cellOf[text] = cell;
        engine->Step();
    }
    EXPECT_EQ(startedAt, (std::map<std::string, uint64_t>{{"血量-1", 0}, {"血量-2", 18}, {"血量-3", 36}, {"血量-4", 54}, {"血量-5", 72}}));
    EXPECT_EQ(cellOf["血量-5"], cellOf["血量-1"]) << "the first cell is back at 1 s and takes the fifth text";
    EXPECT_EQ(window.CellCount(), 4u);
    EXPECT_EQ(mostShown, 4u);
    EXPECT_TRUE(ShownTexts(window).empty()) << "each text floats for a second";
    EXPECT_FALSE(window.Playing());

    // Texts still waiting when the window hides with its battle never show in the next one.
    for (int i = 6; i <= 8; ++i) SendText(EEffectTextType::Shield, "护盾+" + std::to_string(i));
    UIManager::Instance().Close(WinName::AnimationText);
    // One frame more than a text lasts, so the text that had started before the close has run out.
    engine->RunFrames(FramesPerSecond + 1);
    EXPECT_TRUE(ShownTexts(window).empty()) << "the text already floating finished while hidden";
    UIManager::Instance().OpenPop(WinName::AnimationText);
    ASSERT_TRUE(Reach(WinName::AnimationText));
    SendText(EEffectTextType::Shield, "护盾+9");
    // Collects each text once, in order of appearance, over 120 frames. Starts 18 frames apart
    // would bring any text left from before the close into view well within that time.
    std::vector<std::string> later;
    for (int frame = 0; frame < 2 * FramesPerSecond; ++frame, engine->Step())
        for (const auto& [text, cell] : ShownTexts(window))
            if (std::find(later.begin(), later.end(), text) == later.end()) later.push_back(text);
    EXPECT_EQ(later, std::vector<std::string>{"护盾+9"});
    EXPECT_EQ(window.CellCount(), 4u) << "the cells are reused";
    EXPECT_TRUE(TakeErrors().empty());
}

// Changes the hero's data, or asks for a text directly, and checks the look of the one cell on
// show. The None case follows Poison and must keep its icon and colour; the shield case after it
// shows that the next kind sets its own again.
TEST_F(BattleOverlaysTest, EachKindOfTextHasItsIconAndColourAndNoneKeepsTheLastLook) {
    Charactor hero;
    hero.Initialize(1, ECharactorType::Player);
    CharactorData& data = *hero.Data();
    // The starting hp is set before the window opens, so the first case finds no text on show.
    data.SetMaxHp(80);
    data.SetHp(60);
    UIAnimationText& window = OpenOverlay<UIAnimationText>(WinName::AnimationText);

    constexpr eng::Color Green{0, 1, 0, 1}, Red{1, 0, 0, 1}, Cyan{0, 1, 1, 1}, Yellow{1, 0.92f, 0.016f, 1};
    struct Case {
        std::function<void()> Act;
        std::string Text;
        std::string Sprite;
        eng::Color Colour;
    };
    // The order matters twice: each change builds on the value left by the one before, as hp goes
    // from 60 to 48 to 53, and the None text takes its look from the Poison text ahead of it.
    const Case cases[] = {
        {[&] { data.SetHp(data.Hp() - 12); }, "血量-12", "Common/panelHeart", Red},
        {[&] { data.SetHp(data.Hp() + 5); }, "血量+5", "Common/panelHeart", Green},
        {[&] { data.SetShield(data.Shield() + 6); }, "护盾+6", "BlockIcon/Shield", Cyan},
        {[&] { data.SetEnergy(data.Energy() + 1); }, "能量+1", "BlockIcon/Energy", Yellow},
        {[&] { data.SetPower(data.Power() + 2); }, "强力+2", "BlockIcon/Power", Yellow},
        {[&] { hero.PlayEffectText(EEffectTextType::Poison, "中毒+3"); }, "中毒+3", "BlockIcon/Poison", Green},
        {[&] { hero.PlayEffectText(EEffectTextType::None, "闪避"); }, "闪避", "BlockIcon/Poison", Green},
        {[&] { data.SetShield(data.Shield() - 6); }, "护盾-6", "BlockIcon/Shield", Cyan},
    };
    // Each round lasts 3 + 58 = 61 frames, just over the second a text floats, so exactly one text
    // is on show at each check.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Text);
        each.Act();
        // An icon's atlas may arrive a frame or two after its first use.
        engine->RunFrames(AtlasFrames);
        const auto shown = ShownTexts(window);
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(shown.begin()->first, each.Text);
        const AnimationTextCell& cell = *shown.begin()->second;
        EXPECT_EQ(cell.ImgIcon->Sprite().Path(), each.Sprite);
        EXPECT_EQ(cell.TxValue->GetColor(), each.Colour);
        // Free again before the next, so one cell shows them all in turn.
        engine->RunFrames(FramesPerSecond + 1 - AtlasFrames);
    }
    // Eight texts in turn used a single cell, so any look left from one text would have shown on
    // the next.
    EXPECT_EQ(window.CellCount(), 1u);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(BattleOverlaysTest, TextsRiseBetweenThePortraitsEachBesideItsFighterAndNeverTouch) {
    Charactor hero, enemy;
    // The fighters stand where the battle puts them, since the checks below measure from those
    // same positions.
    hero.Entity().SetPosition(BattleGame::PlayerStand);
    enemy.Entity().SetPosition(BattleGame::EnemyStand);
    hero.Initialize(1, ECharactorType::Player);
    enemy.Initialize(1, ECharactorType::Enemy);
    UIAnimationText& window = OpenOverlay<UIAnimationText>(WinName::AnimationText);
    // A blow and its answer in one frame, so that the two fighters' texts float up together.
    enemy.PlayEffectText(EEffectTextType::Shield, "护盾-6");
    hero.PlayEffectText(EEffectTextType::Energy, "能量+1");
    enemy.PlayEffectText(EEffectTextType::Hurt, "血量-12");
    hero.PlayEffectText(EEffectTextType::Shield, "护盾+8");

    // The inner edges are the sides of the portraits that face each other: the hero's right edge
    // and the enemy's left edge, each half a portrait from its stand.
    const float heroInner = BattleGame::PlayerStand.x + BattleGame::PortraitSize / 2;
    const float enemyInner = BattleGame::EnemyStand.x - BattleGame::PortraitSize / 2;
    const float portraitTop = BattleGame::PlayerStand.y + BattleGame::PortraitSize / 2;
    auto extent = [](const eng::Node& node) {
        eng::Vec3 corners[4];
        eng::RectTransform::Of(node)->WorldCorners(corners);
        return std::pair{corners[0], corners[2]};  // bottom left, top right
    };
    // Remembers the texts met in any frame; without the count at the end, a text that never
    // appeared would pass unchecked.
    std::set<std::string> seen;
    // Checks every frame of two seconds, since texts that start apart and rise could touch for
    // only part of the way.
    for (int frame = 0; frame < 2 * FramesPerSecond; ++frame, engine->Step()) {
        std::vector<std::pair<float, float>> lines;
        for (const auto& [text, cell] : ShownTexts(window)) {
            SCOPED_TRACE(text);
            seen.insert(text);
            // The text alone tells whose it is, which is why the four texts all differ.
            const bool heroText = text == "能量+1" || text == "护盾+8";
            const eng::Vec3 point = cell->GetNode().Position();
            // Each pair holds a bottom left and a top right corner, so icon.x and value.x are left
            // edges.
            const auto [icon, iconTop] = extent(cell->ImgIcon->GetNode());
            const auto [value, valueTop] = extent(cell->TxValue->GetNode());
            if (heroText) {
                EXPECT_GE(point.x, heroInner) << "beside the hero's portrait, not on it";
                EXPECT_LT(icon.x, value.x) << "read from the hero toward the middle";
                EXPECT_EQ(cell->TxValue->HorizontalAlign(), eng::HAlign::Left);
            } else {
                EXPECT_LE(point.x, enemyInner) << "beside the enemy's portrait, not on it";
                EXPECT_GT(icon.x, value.x) << "read from the enemy toward the middle";
                EXPECT_EQ(cell->TxValue->HorizontalAlign(), eng::HAlign::Right);
            }
            EXPECT_LT(point.y, portraitTop);
            // A line is kept as its bottom and top height, with both fighters' texts in one list.
            lines.emplace_back(value.y, valueTop.y);
        }
        // Sorted by the bottom edge, so it is enough to compare neighbours: the top of one may not
        // pass the bottom of the next.
        std::sort(lines.begin(), lines.end());
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_LE(lines[i - 1].second, lines[i].first) << "frame " << frame << ": a text lies on the one below it";
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_TRUE(TakeErrors().empty());
}

// Follows cells from creation through hiding to reuse. A cell is hidden when its effect ends but
// is not ready for reuse until two seconds after it started, and the pool hands one out only when
// at least three are waiting.
TEST_F(BattleOverlaysTest, ParticlesPlayTheirTypesEffectAndCellsComeBackAfterTwoSeconds) {
    UIBattleParticle& window = OpenOverlay<UIBattleParticle>(WinName::BattleParticle);
    // Types 2, 3 and 4 in this order line up with the expected states below, where the cell at
    // index i must hold type i + 2.
    SendParticle(2, "Attacked", "");
    SendParticle(3, "Shield", "Shield");
    SendParticle(4, "Power", "Power");
    std::vector<BattleParticleCell*> cells = Cells<BattleParticleCell>(window);
    ASSERT_EQ(cells.size(), 3u) << "each of the first three makes a cell";
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"Shield", "Power"})) << "an order without a sound plays none";
    engine->RunFrames(AtlasFrames);

    const std::pair<const char*, const char*> expected[] = {{"hit", "BuffIcon/Attacked"}, {"rise", "BuffIcon/Shield"}, {"pop", "BuffIcon/Power"}};
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_TRUE(cells[i]->GetNode().ActiveSelf());
        EXPECT_EQ(cells[i]->imgIcon->Sprite().Path(), expected[i].second) << "the order was read during its dispatch";
        ASSERT_NE(cells[i]->anim, nullptr);
        EXPECT_EQ(cells[i]->anim->CurrentState(), expected[i].first);
        EXPECT_EQ(cells[i]->anim->GetInteger(BattleParticleCell::ParticleParameter), int(i) + 2);
    }
    // Together with the frames already run this makes 60, one second from the start, when the
    // effects are over.
    engine->RunFrames(FramesPerSecond - AtlasFrames);
    for (BattleParticleCell* cell : cells) EXPECT_FALSE(cell->GetNode().ActiveSelf()) << "each effect's end hides its cell";

    // Two cells waiting are not enough to reuse one; a third makes the pool reuse the first.
    engine->RunFrames(FramesPerSecond + 1);
    SendParticle(3, "Energy", "");
    engine->Step();
    ASSERT_EQ(Cells<BattleParticleCell>(window).size(), 3u);
    EXPECT_TRUE(cells[0]->GetNode().ActiveSelf()) << "the first cell queued is the one reused";
    EXPECT_EQ(cells[0]->imgIcon->Sprite().Path(), "BuffIcon/Energy");
    EXPECT_EQ(cells[0]->anim->CurrentState(), "rise");
    // The order before this one took the first cell and left two waiting, which is too few, so the
    // count rises to four.
    SendParticle(2, "Attacked", "");
    EXPECT_EQ(Cells<BattleParticleCell>(window).size(), 4u) << "with two waiting, a new cell is made";
    EXPECT_TRUE(TakeErrors().empty());
}

// Sends the event of a played card for several ids and levels. The face and its sound appear only
// for cards that stay in the battle; then the entry animation is followed to its end and started
// again.
TEST_F(BattleOverlaysTest, ThePlayedCardShowsUnlessItLeavesTheBattle) {
    UICardUse& window = OpenOverlay<UICardUse>(WinName::CardUse);
    ASSERT_NE(window.anim, nullptr);
    ASSERT_NE(window.card, nullptr);
    eng::Node& face = window.anim->GetNode();
    EXPECT_FALSE(face.ActiveSelf());

    struct Case {
        int Id;
        int Level;
        bool Shown;
    };
    // 101 goes to the discard pile; 204 is exhausted at level 1 only; 314 always.
    for (const Case& each : {Case{101, 1, true}, Case{204, 2, true}, Case{204, 1, false}, Case{314, 2, false}, Case{314, 1, false}}) {
        SCOPED_TRACE(::testing::Message() << each.Id << " at level " << each.Level);
        // Closing and opening again in each round takes the last card away, so a face on show must
        // come from this round's event.
        UIManager::Instance().Close(WinName::CardUse);
        engine->RunFrames(2);
        EXPECT_FALSE(face.ActiveSelf()) << "hiding the window hides the card";
        UIManager::Instance().OpenPop(WinName::CardUse);
        ASSERT_TRUE(Reach(WinName::CardUse));
        // Called only to empty the record, so the check below sees the sounds of this event alone.
        PlayedSounds();
        EventManager::Instance().Dispatch(EventName::OnExcuteCard, each.Id, 7, each.Level);
        EXPECT_EQ(face.ActiveSelf(), each.Shown);
        EXPECT_EQ(PlayedSounds(), each.Shown ? std::vector<std::string>{"Select"} : std::vector<std::string>{});
        // The widgets are checked only for a card on show.
        if (!each.Shown) continue;
        const CardConfig& row = *ConfigManager::Instance().Card.Find(each.Id);
        EXPECT_EQ(window.card->txName->GetText(), row.Name());
        // Level 1 shows no mark and uses the row's Point; a higher level shows "+" and the
        // UpgradePoint.
        EXPECT_EQ(window.card->txLevel->GetText(), each.Level > 1 ? "+" : "");
        EXPECT_EQ(window.card->txPoint->GetText(), std::to_string(each.Level > 1 ? row.UpgradePoint : row.Point));
        EXPECT_FALSE(window.card->txDesc->GetText().empty());
    }

    // Each play restarts the entry: the card rises into place and is gone after its clip.
    EventManager::Instance().Dispatch(EventName::OnExcuteCard, 101, 7, 1);
    EXPECT_EQ(window.anim->CurrentState(), "enter");
    // Half a second in, the card must stand fully opaque.
    engine->RunFrames(FramesPerSecond / 2);
    eng::CanvasGroup* group = face.GetComponent<eng::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // In place the face is read as it is drawn: even shrunk to fit, no text on it is under 28 px.
    std::vector<eng::Text*> texts;
    face.GetComponentsInChildren(texts, true);
    ASSERT_FALSE(texts.empty());
    for (const eng::Text* text : texts)
        EXPECT_GE(text->MinFontSize() * text->GetNode().LossyScale().x * eng::CanvasPixelsPerUnit, 28.0f)
            << text->GetNode().Name();
    // 30 + 70 = 100 frames after the event, the clip has ended and the card has faded out.
    engine->RunFrames(FramesPerSecond + 10);
    EXPECT_EQ(window.anim->CurrentState(), "gone");
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // A second play after the clip has ended must leave "gone" and enter again.
    EventManager::Instance().Dispatch(EventName::OnExcuteCard, 201, 8, 1);
    EXPECT_EQ(window.anim->CurrentState(), "enter");
    EXPECT_TRUE(TakeErrors().empty());
}

/// A full-screen button on the main layer, under the overlays.
class TapTarget : public UIBoxBase {
public:
    static const eng::BindTable<TapTarget>& Bindings() {
        // Ties the name in the template's click attribute to the method; a different spelling
        // there would leave the button without its handler.
        static const auto table = eng::BindTable<TapTarget>().Handler("OnTap", &TapTarget::OnTap);
        return table;
    }
    int taps = 0;
    void OnTap() { ++taps; }
};

// Puts all three overlays over one full-screen button, taps through them, then closes them and
// counts the handlers left for their events.
TEST_F(BattleOverlaysTest, NoOverlayTakesATapAndClosedOnesHearNothing) {
    // The script name in the template below selects this class, so the window must be registered
    // under the same name.
    UIManager::RegisterWindow<TapTarget>("TapTarget");
    eng::Templates::Instance().AddText("TapTarget", R"(
<Window script="TapTarget">
  <CommonButton name="Under" anchor="stretch" sprite="Common/panel_plain" sound="" click="OnTap"/>
</Window>)");
    UIManager& windows = UIManager::Instance();
    windows.Open("TapTarget");
    ASSERT_TRUE(Reach("TapTarget"));
    auto& under = *dynamic_cast<TapTarget*>(windows.FindWindow("TapTarget"));
    OpenOverlay<UIAnimationText>(WinName::AnimationText);
    UIBattleParticle& particles = OpenOverlay<UIBattleParticle>(WinName::BattleParticle);
    UICardUse& cardUse = OpenOverlay<UICardUse>(WinName::CardUse);

    // Everything shown at once over the spot that is tapped: the card's face, a text, an effect.
    EventManager::Instance().Dispatch(EventName::OnExcuteCard, 101, 7, 1);
    // Half a second brings the card's face into place, so the position read next is where it
    // rests.
    engine->RunFrames(FramesPerSecond / 2);
    const eng::Vec3 spot = cardUse.anim->GetNode().Position();
    EventManager::Instance().Dispatch(EventName::EffectText, EEffectTextType::Hurt, std::string("血量-12"), spot);
    // Aimed at the same spot as the text. The order is a local that outlives the dispatch, and the
    // pointer is const as in SendParticle.
    ParticleOrder order{2, "Attacked", "", spot};
    const ParticleOrder* shown = &order;
    EventManager::Instance().Dispatch(EventName::PlayBattleParticle, shown);
    engine->Step();
    // Makes sure an effect is really there before the tap; without it the tap would prove less.
    ASSERT_EQ(Cells<BattleParticleCell>(particles).size(), 1u);
    // Tapped through the card window's own node, so the point lies on the card's face and under
    // everything sent to that spot.
    Tap(WinName::CardUse, "Card");
    EXPECT_EQ(under.taps, 1) << "the tap goes through every overlay to the window beneath";

    for (std::string_view name : {WinName::AnimationText, WinName::BattleParticle, WinName::CardUse}) windows.Close(name);
    engine->RunFrames(2);
    // A handler left behind would go on answering battle events for a window that is closed.
    for (std::string_view event : {EventName::EffectText, EventName::PlayBattleParticle, EventName::OnExcuteCard})
        EXPECT_EQ(EventManager::Instance().HandlerCount(event), 0u) << event;
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace game::testing
