#include "BattleScreenShots.h"
#include "RunSetup.h"
#include "BattleSignals.h"
#include "ShotSession.h"

#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/ai/AIManager.h"
#include "battle/board/LinkBlock.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "battle/effects/EntityManager.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "buffs/BuffModel.h"
#include "cards/CardModel.h"
#include "engine/assets/AssetPaths.h"
#include "engine/core/Storage.h"
#include "engine/widgets/DragEvents.h"
#include "engine/widgets/UICanvas.h"
#include "run/EnemyModel.h"
#include "run/EquipModel.h"
#include "run/PlayerModel.h"
#include "run/map/MapModel.h"
#include "shell/assets/SpriteManager.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/core/OrderRecords.h"
#include "shell/save/GameData.h"
#include "shell/windows/UIManager.h"
#include "ui/battle/CardSimpleCell.h"
#include "ui/battle/UIGame.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace gallery {

namespace {

constexpr int OpenFrames = 60 * 20;

/// Cards of the hand: one the three destroyed blocks pay for, one they do not, one upgraded.
constexpr int PaidCard = 203;
constexpr int DearCard = 204;
constexpr int UpgradedCard = 218;
constexpr int DestroyedBlocks = 3;

/// The shipped buffs show no number by level and none switches off outside the equipment; two rows
/// of the gallery's own, copies of a plain buff, stand for them.
constexpr int LevelBuffRow = 1901;
constexpr int EnableBuffRow = 1902;
constexpr int PlainBuffRow = 1026;

/// The gallery's two rows join the buff table; done before any buff exists, so that no live buff
/// holds a row the table moves.
bool AddGalleryBuffRows() {
    auto text = eng::ReadTextFile(eng::AssetPaths::Resolve("Assets/Configs/Buff.json"));
    if (!text) return false;
    nlohmann::json table = nlohmann::json::parse(*text, nullptr, false);
    if (table.is_discarded()) return false;
    for (const nlohmann::json& row : table["Value"]) {
        if (row.value("ID", 0) != PlainBuffRow) continue;
        nlohmann::json level = row, enable = row;
        level["ID"] = LevelBuffRow;
        level["ValueTypeInt"] = int(game::EBuffValueType::Level);
        level["Icon"] = "Strong";
        enable["ID"] = EnableBuffRow;
        enable["ValueTypeInt"] = int(game::EBuffValueType::Enable);
        enable["Icon"] = "Lucky";
        const nlohmann::json added = {{"Value", {level, enable}}};
        return game::ConfigManager::Instance().StoreTable("Buff", added.dump());
    }
    return false;
}

/// A normal run of the first hero meets the first normal enemy of map 1, as the run's start
/// leads there; true once the player's first turn is open.
bool StartBattle(ShotSession& shots) {
    const int enemy = playtest::FirstNormalEnemy(1);
    if (enemy == 0) return shots.Fail("no map-1 enemy");
    game::GameData* record = playtest::BeginRun({}, "gallery");
    if (!record) return shots.Fail("no run to start the battle in");
    record->guideComplete = {1, 2, 3, 4, 5};
    game::BattleGame::Instance()->StartBattle(enemy);
    if (!shots.Until([] { return game::BattleController::Instance().CanEndTurn(); }, "the battle's first turn", OpenFrames))
        return false;
    // The start's floating texts and effects are over before the first picture.
    shots.RunSeconds(3);
    return shots.Reach(game::WinName::Game);
}

void Attach(game::Charactor& holder, game::BuffBase* buff) {
    if (buff) holder.Buff()->AddBuff(buff, &holder, &holder);
}

/// The bars case: poison 3 and bleed 4 at 6 hit points, an enemy shield, ten buffs of every
/// number kind, the attack of 14 in three hits, a hand of three and the counters.
void SetBarsCase(game::AIIntentionGroup& intention) {
    game::BattleGame& battle = *game::BattleGame::Instance();
    game::BuffModel& buffs = game::Model::Instance().Buff();
    game::Charactor& hero = battle.Player;
    hero.Data()->SetHp(6);
    battle.Enemy.Data()->SetShield(8);
    hero.Data()->SetPower(2);
    Attach(hero, buffs.CollectBuff("Poison", 1, 3));
    Attach(hero, buffs.CollectBuff("Bleed", 1, 4));
    Attach(hero, buffs.CollectBuff("ExtraHarm", 1, 2));
    Attach(hero, buffs.CollectBuff("Attack", 1, 1));
    Attach(hero, buffs.CollectBuff("NoCure", 1, 1));
    Attach(hero, buffs.CollectBuff("Ginger", 1, 1));
    Attach(hero, buffs.CollectBuff("Iron", 1, 5));
    game::BuffBase* collect = buffs.CollectBuff("DestroyCount", 1, 4);
    Attach(hero, collect);
    if (collect) {
        collect->InitCollect(2);
        collect->SetCollect(0, 1);
        collect->SetCollect(1, 3);
    }
    game::BuffBase* level = buffs.CollectBuff(LevelBuffRow, 3, 1);
    Attach(hero, level);
    game::BuffBase* enable = buffs.CollectBuff(EnableBuffRow, 1, 1);
    Attach(hero, enable);
    if (enable) enable->SetEnable(false);
    Attach(battle.Enemy, buffs.CollectBuff("Weak", 1, 2));
    Attach(battle.Enemy, buffs.CollectBuff("HarmMore", 1, 1));

    game::AIManager& ai = game::AIManager::Instance();
    intention.GroupType = game::EIntentionGroupType::Attack;
    intention.IntentionList = {{game::EIntentionType::Grid, game::ECharactorType::Player, "grid", {"Attack"}, {3}}};
    ai.CurIntention = &intention;
    ai.CurValue = 14;
    game::EventManager::Instance().Dispatch(game::EventName::OnIntentChange);

    game::CardModel& cards = game::Model::Instance().Card();
    game::CardPickManager& deck = game::CardPickManager::Instance();
    deck.ChooseCardList = {std::make_shared<game::CardData>(cards.CollectCardData(PaidCard, 1)),
                           std::make_shared<game::CardData>(cards.CollectCardData(DearCard, 1)),
                           std::make_shared<game::CardData>(cards.CollectCardData(UpgradedCard, 2))};
    game::EventManager::Instance().Dispatch(game::EventName::OnChooseCardChange);
    game::LinkGame& board = *game::LinkGame::Instance();
    board.SetDestroyCount(DestroyedBlocks);
    board.MaxEnergy = 2;
    board.SetLinkEnergy(1);
    board.SetPickPoint(2);
}

/// A link held on the board through the pointer: straight and diagonal steps over attack blocks
/// made for it, from the first cell to the last.
void HoldLink(ShotSession& shots, const std::vector<game::GridCell>& path) {
    game::LinkGame& board = *game::LinkGame::Instance();
    for (const game::GridCell& cell : path)
        if (game::LinkBlock* block = board.GetBlock(cell.x, cell.y)) block->ChangeBlock(game::EBlockType::Attack);
    shots.Settle();
    eng::UICanvas& canvas = eng::UICanvas::Instance();
    auto at = [&](game::GridCell cell) {
        return canvas.CanvasToWindow(canvas.WorldToCanvas(board.LinkField->TransformPoint(board.CellPosition(cell))));
    };
    shots.Host().Inject(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, 1, at(path.front())});
    shots.Settle();
    for (size_t i = 1; i < path.size(); ++i) {
        shots.Host().Inject(eng::PointerEvent{eng::PointerEvent::Kind::Move, 0, 1, at(path[i])});
        shots.Settle();
    }
}

/// A drag of a hand card to `height` above its slot in the cell's own units, held there.
void HoldDrag(game::CardSimpleCell& cell, float height) {
    eng::UICanvas& canvas = eng::UICanvas::Instance();
    const eng::Vec3 from = cell.GetNode().Position();
    auto point = [&](eng::Vec3 world) {
        eng::DragPoint at;
        at.World = {world.x, world.y};
        const eng::Vec2 canvasTopDown = canvas.WorldToCanvas(world);
        at.Screen = canvas.CanvasToWindow(canvasTopDown);
        at.Canvas = {world.x * 100, world.y * 100};
        return at;
    };
    // Local units of the cell, which the hand draws smaller than its own size.
    const float lift = height * cell.GetNode().LossyScale().y;
    cell.OnDragBegin(point(from));
    cell.OnDragMove(point({from.x, from.y + lift, 0}));
}

void WriteAll(ShotSession& shots) {
    using game::WinName;
    if (!shots.Reach(WinName::Lobby)) return;
    if (!AddGalleryBuffRows()) {
        shots.Fail("the gallery's buff rows could not be added");
        return;
    }
    if (!StartBattle(shots)) return;
    game::AIIntentionGroup intention;
    SetBarsCase(intention);
    shots.RunSeconds(1.5);
    shots.Snap("UIGame");

    // The same screen over the backdrops of the later maps, then back to the first.
    if (eng::Image* backdrop = game::BattleGame::Instance()->Background) {
        for (int map : {2, 3, 1}) {
            game::SpriteManager::Instance().SetSprite(*backdrop, game::BattleGame::BackdropAtlas,
                                                      fmt::format("Map{}", map));
            shots.Settle();
            if (map != 1) shots.Snap(fmt::format("UIGame-Map{}", map));
        }
    }

    game::LinkGame& board = *game::LinkGame::Instance();
    board.SetPickPoint(1);
    shots.Settle();
    shots.Snap("UIGame-PickPoint1");
    board.SetPickPoint(2);

    // A link of five blocks held on the board, then cancelled so that nothing resolves.
    HoldLink(shots, {{1, 3}, {2, 3}, {3, 2}, {3, 1}, {4, 1}});
    shots.Snap("UIGame-Link");
    board.CancelLink();
    shots.ReleaseAside();

    // The intention of every group kind, and one past the last.
    game::AIManager& ai = game::AIManager::Instance();
    const char* names[] = {"Attack", "AttackShield", "AttackBuff", "AttackDebuff", "ShieldBuff", "Shield", "Power",
                           "Cure", "Poison", "Sacrifice", "Buff", "Debuff", "Other"};
    for (int type = 0; type <= 12; ++type) {
        intention.GroupType = game::EIntentionGroupType(type);
        ai.CurValue = type == 0 ? 30 : 9;
        game::EventManager::Instance().Dispatch(game::EventName::OnIntentChange);
        shots.Settle();
        shots.Snap(fmt::format("UIGame-Intent{:02}-{}", type, names[type]));
    }
    intention.GroupType = game::EIntentionGroupType::Attack;
    ai.CurValue = 14;
    game::EventManager::Instance().Dispatch(game::EventName::OnIntentChange);

    // The shakes of a card the blocks do not pay for and of a link without energy.
    game::EventManager::Instance().Dispatch(game::EventName::OnCardCostNotEnough, 1);
    game::EventManager::Instance().Dispatch(game::EventName::LinkEnergyNotEnough);
    shots.RunSeconds(0.1);
    shots.Snap("UIGame-NotEnough");
    shots.RunSeconds(1);

    // The hand held up during a drag, below and above the line that plays it.
    game::UIGame* screen = dynamic_cast<game::UIGame*>(game::UIManager::Instance().FindWindow(WinName::Game));
    if (screen && !screen->cardCellList.empty() && screen->cardCellList[0]) {
        for (float height : {150.0f, 250.0f}) {
            HoldDrag(*screen->cardCellList[0], height);
            shots.Settle();
            shots.Snap(fmt::format("UIGame-Drag{}", int(height)));
            game::EventManager::Instance().Dispatch(game::EventName::OnChooseCardChange);
            screen->cardCellList[0]->Hide();
            game::EventManager::Instance().Dispatch(game::EventName::OnChooseCardChange);
            shots.RunSeconds(0.5);
        }
    }

    // Five floating texts in one frame, 0.7 s on.
    game::BattleGame& battle = *game::BattleGame::Instance();
    game::CharactorData& foe = *battle.Enemy.Data();
    game::CharactorData& hero = *battle.Player.Data();
    foe.SetShield(0);
    foe.SetHp(foe.Hp() - 7);
    hero.SetShield(hero.Shield() + 6);
    hero.SetEnergy(hero.Energy() + 2);
    hero.SetHp(hero.Hp() + 3);
    shots.RunSeconds(0.7);
    shots.Snap("UIGame-FloatingTexts");
    shots.RunSeconds(2.5);

    // One icon effect of each kind at 0.3 s.
    const struct {
        const char* Picture;
        int Type;
        const char* Name;
        bool OverEnemy;
    } effects[] = {{"UIGame-ParticleHit", 2, "Attacked", true}, {"UIGame-ParticleRise", 3, "Shield", false},
                   {"UIGame-ParticlePop", 4, "Strong", false}};
    for (const auto& effect : effects)
        SnapParticle(shots, effect.Picture, effect.Type, effect.Name,
                     effect.OverEnemy ? battle.Enemy.Position() : battle.Player.Position());

    // The played card's face at 0.3 s.
    SnapCardUse(shots, "UIGame-CardUse", PaidCard, 1, 1);

    // An empty hand.
    game::CardPickManager::Instance().ChooseCardList.clear();
    game::EventManager::Instance().Dispatch(game::EventName::OnChooseCardChange);
    shots.RunSeconds(1.2);
    shots.Snap("UIGame-EmptyHand");

    // Four buffs more than the hero's row has room for at full size.
    game::BuffModel& buffs = game::Model::Instance().Buff();
    for (std::string_view stem : {"Thorns", "Muscle", "Strong", "SelfCure"})
        Attach(battle.Player, buffs.CollectBuff(stem, 1, 2));
    shots.RunSeconds(1.0);
    shots.Snap("UIGame-CrowdedBuffs");
}

}  // namespace

bool WriteBattleScreen(const std::filesystem::path& folder, eng::SizeInt size) {
    ShotSession shots(folder, size);
    shots.StartGame();
    WriteAll(shots);
    return shots.Ok();
}

}  // namespace gallery
