#pragma once
// A battle on the real board for the card families: the battle test world with the shipped card
// table and a family's own rows, the player's turn open against an enemy that lasts, a probe on
// the hero that notes what every record of a card's own effect carries when it resolves, and
// stand-ins for the two pick windows that keep the data they were opened with.

#include "battle/BattleGameFixture.h"
#include "battle/resolution/DamageInfo.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "engine/templates/Templates.h"
#include "shell/config/LanguageModel.h"

#include <fstream>
#include <sstream>

namespace game::testing {

/// What a record of a card's effect (or of the link it makes) carried as it resolved.
struct Resolved {
    EBlockType LinkBlockType = EBlockType::None;
    int Damage = 0;
    int Shield = 0;
    int Cure = 0;
    int Energy = 0;
    int SelfDamage = 0;
    /// Blocks the record pays for, as a link's does.
    int Destroyed = 0;
    /// "player Stem stacks@level" or "enemy …", in the order queued.
    std::vector<std::string> Buffs = {};
    bool operator==(const Resolved&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Resolved& seen) {
    out << "{type " << int(seen.LinkBlockType) << ", damage " << seen.Damage << ", shield " << seen.Shield << ", cure "
        << seen.Cure << ", energy " << seen.Energy << ", self " << seen.SelfDamage << ", blocks " << seen.Destroyed << ", buffs";
    for (const std::string& buff : seen.Buffs) out << " [" << buff << "]";
    return out << "}";
}

/// A pick window that keeps what it was opened with.
class RecordingWindow final : public UIBoxBase {
public:
    static inline std::vector<std::pair<std::string, EventArg>> Opens;
    void OnShow(const EventArg& datas) override {
        Opens.emplace_back(WinName(), datas);
        UIBoxBase::OnShow(datas);
    }
};

class CardFamilyTest : public BattleGameTest {
public:
    void SetUp() override {
        BattleGameTest::SetUp();
        RecordingWindow::Opens.clear();
        UIManager::RegisterWindow<RecordingWindow>("RecordingWindow");
        for (std::string_view name : {WinName::BlockList, WinName::CardList})
            eng::Templates::Instance().AddText(std::string(name), R"(<Window script="RecordingWindow"/>)");
        ConfigManager& config = ConfigManager::Instance();
        ASSERT_TRUE(config.StoreTable("Card", WithShipped("Card", FamilyCards())));
        ASSERT_TRUE(config.StoreTable("Language", WithShipped("Language", FamilyTexts())));
        CardPickManager::Instance().Initialize();
        NewRun();
        CardPickManager::Instance().ResetCardGroup();
        StartAndOpen(TestEnemy::Sturdy);
        for (const char* stem : {"Probe", "ProbeScaled"}) BuffModel::Registry().Add<ProbeBuff>(stem);
        BuffBase* probe = Model::Instance().Buff().CollectBuff("Probe", 1, 1);
        battle->Player.Buff()->AddBuff(probe, &battle->Player, &battle->Player);
        ProbeBuff::OnPass = [this](ProbeBuff&, char pass, DamageInfo& record) {
            if (pass != 'S' || record.PreDamage) return;
            if (record.TriggerType == EBuffTriggerType::OnBattle || record.TriggerType == EBuffTriggerType::OnLink)
                resolved.push_back(Seen(record));
            if (record.TriggerType == EBuffTriggerType::OnCardExcuteEnd) ++ends;
        };
        TakeErrors();
    }
    void TearDown() override {
        ProbeBuff::OnPass = nullptr;
        BattleGameTest::TearDown();
    }

    /// The family's rows, a JSON array's entries, joined to the shipped table.
    virtual std::string FamilyCards() const = 0;
    virtual std::string FamilyTexts() const { return ""; }

    static std::string WithShipped(std::string_view table, const std::string& extra) {
        std::ifstream file(std::filesystem::path(RUNESTAIR_SOURCE_DIR) / ConfigManager::TableAddress(table), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::string shipped = text.str();
        if (extra.empty()) return shipped;
        const size_t end = shipped.rfind(']');
        return shipped.substr(0, end) + "," + extra + shipped.substr(end);
    }

    static Resolved Seen(const DamageInfo& record) {
        Resolved seen{record.LinkBlockType, record.EndDamage, record.Shield, record.Cure, record.Energy, record.SelfDamage};
        for (const auto& [type, count] : record.DestroyBlockDict) seen.Destroyed += count;
        for (const auto& [side, queue] : {std::pair{"player", &record.SSBuffs}, std::pair{"enemy", &record.STBuffs}})
            for (const auto& [stem, buff] : *queue)
                seen.Buffs.push_back(fmt::format("{} {} {}@{}", side, stem, buff->StackCount(), buff->Level()));
        return seen;
    }

    CardPickManager& Cards() { return CardPickManager::Instance(); }
    CardRef Copy(int id, int level = 1) { return std::make_shared<CardData>(Model::Instance().Card().CollectCardData(id, level)); }
    ICardBase& Live(const CardRef& card) { return *Model::Instance().Card().CollectCard(card->ID, card->UID, card->Level); }

    /// Plays a card as the hand does and steps until its play has ended, or a window waits for
    /// the player; whether it ended.
    bool Play(const CardRef& card) {
        resolved.clear();
        ends = 0;
        Cards().ChooseCardList.push_back(card);
        Cards().ConfirmChooseCard(card);
        Live(card).Excute({});
        // A link a card makes files the pending card as it ends; the play's own end comes after.
        StepUntil([this] { return (!Cards().UseCardData() && battle->RunningTasks() == 0) || !RecordingWindow::Opens.empty(); }, 10);
        Seconds(0.1);
        return !Cards().UseCardData();
    }
    /// After a case: the pending play filed and the hand's turn over, so that many cases never
    /// make one turn of many plays.
    void NextCase() {
        UIManager::Instance().CloseAll();
        Cards().ConfirmChooseCard(nullptr);
        Cards().OnPlayerTurnEnd();
    }

    std::vector<Resolved> resolved;
    /// The records that close a play: one per end of a play.
    int ends = 0;
};

}  // namespace game::testing
