// What the run keeps of the hero's maximum HP: every buff that raises it for the run wins a real
// battle, the run is saved at the reward, left and continued, and the hero has the same maximum
// and the same account of gains as before.

#include "battle/BattleGameFixture.h"

#include "cards/CardModel.h"
#include "shell/flow/GameManager.h"

namespace game::testing {
namespace {

using T = EBuffTriggerType;
using S = EBuffStackType;

class RunMaxHpTest : public BattleGameTest {
protected:
    std::vector<Row> FamilyRows() const override {
        return {
            {1633, "KillGainMaxHp", 0, T::OnBattle, S::Disable, -1, {3}},
            {1635, "PoisonKill", 0, T::OnBattle, S::Disable, -1},
            {1640, "WaitKill", 0, T::OnTurnEnd, S::Enable, 0, {0, 5}},
            {1691, "Life", 2, T::OnBattle, S::Enable, BuffConfig::OutlivesBattleCD},
        };
    }

public:
    void GiveHero(const char* stem, int stacks) {
        BuffBase* buff = Model::Instance().Buff().CollectBuff(stem, 1, stacks);
        battle->Player.Buff()->AddBuff(buff, &battle->Player, &battle->Player);
    }
    /// The enemy's own turn start, whose poison tick kills it.
    void PoisonKills() {
        Foe().SetHp(3);
        BuffBase* poison = Model::Instance().Buff().CollectBuff("Poison", 1, 5);
        battle->Enemy.Buff()->AddBuff(poison, &battle->Enemy, &battle->Enemy);
        eng::Task<> tick = DamageSystem::CollectDamageInfo(&battle->Enemy, &battle->Player, T::OnTurnStart).ResolveDamage();
        Seconds(2);
    }
};

TEST_F(RunMaxHpTest, AContinuedRunRebuildsTheMaximumEachGiverLeft) {
    struct Case {
        const char* Stem;
        int Stacks;
        void (*Win)(RunMaxHpTest&);
        int Gain;
    };
    const Case cases[] = {
        {"KillGainMaxHp", 1, [](RunMaxHpTest& t) { t.Foe().SetHp(0); }, 3},
        {"WaitKill", 2, [](RunMaxHpTest& t) { t.Foe().SetHp(0); }, 5},
        {"PoisonKill", 1, [](RunMaxHpTest& t) { t.PoisonKills(); }, 1},
        {"Life", 4, [](RunMaxHpTest& t) { t.Foe().SetHp(0); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stem);
        TearDown();
        SetUp();
        NewRun();
        RecordOf().pickCardList = {CardData(1, 1, 1)};  // the deck a run's start saves
        MapEventManager::Instance().SetGameState(EGameState::Map);
        StartAndOpen(TestEnemy::Normal);
        GiveHero(c.Stem, c.Stacks);
        c.Win(*this);
        Seconds(BattleGame::WinWait + 0.5);
        ASSERT_EQ(MapEventManager::Instance().GameState(), EGameState::Reward);
        const int maxHp = Hero().MaxHp();
        const int gain = Model::Instance().Player().GainMaxHp;
        EXPECT_EQ(maxHp, HeroHp + c.Gain);
        EXPECT_EQ(gain, c.Gain);

        GameManager::Instance().ExitGame();
        Seconds(1);
        GameDataManager::Instance().LoadData();  // what the file holds
        GameManager::Instance().ContinueGame();
        EXPECT_EQ(Hero().MaxHp(), maxHp);
        EXPECT_EQ(Model::Instance().Player().GainMaxHp, gain);
    }
}

}  // namespace
}  // namespace game::testing
