#include "battle/equip/CharactorBag.h"
#include "battle/equip/EquipBuffs.h"
#include "battle/equip/EquipPiece.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "support/HeadlessEngine.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using game::BuffBase;
using game::Charactor;
using game::CharactorBag;

/// Stands in for the buff core: hands out opaque instances and keeps each holder's group as a list.
class GroupStandIn final : public game::IEquipBuffs {
public:
    struct Collected {
        std::string Stem;
        int Level;
        int Stacks;
    };
    // Collects and Sides only grow, so they log every call, while Group shrinks on delete and
    // shows what is on the holder now.
    std::vector<Collected> Collects;
    std::vector<BuffBase*> Group;
    std::vector<std::pair<Charactor*, Charactor*>> Sides;

    BuffBase* CollectBuff(std::string_view stem, int level, int stacks) override {
        // Recorded first, so the first instance is slot 1 and each later call gets a new address.
        // The array of 16 therefore serves 15 calls, and at() throws on the next.
        Collects.push_back({std::string(stem), level, stacks});
        // Never dereferenced: an instance is only an identity to the bag.
        return reinterpret_cast<BuffBase*>(&mSlots.at(Collects.size()));
    }
    void AddBuff(Charactor&, BuffBase* buff, Charactor* source, Charactor* target) override {
        Group.push_back(buff);
        Sides.emplace_back(source, target);
    }
    void DeleteBuff(Charactor&, BuffBase* buff) override { std::erase(Group, buff); }
    bool InGroup(const BuffBase* buff) const override { return std::find(Group.begin(), Group.end(), buff) != Group.end(); }

private:
    std::array<int, 16> mSlots{};
};

class CharactorBagTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // Three cases in one table: row 5 with two stacks, row 7 with one, and row 9 with an empty
        // buff type and no stack count.
        ASSERT_TRUE(game::ConfigManager::Instance().StoreTable("Equip", R"({"Value":[
            {"ID":5,"BuffType":"Mango","BuffStack":2},
            {"ID":7,"BuffType":"Bell","BuffStack":1},
            {"ID":9,"BuffType":""}]})"));
        game::EquipPieces::Instance().SetBuffs(&buffs);
        // This local hides the member of the same name here; the handlers below append to the
        // member.
        auto& events = game::EventManager::Instance();
        events.Binding(game::EventName::OnAddEquip, this, &CharactorBagTest::OnAdd);
        events.Binding(game::EventName::OnDeleteEquip, this, &CharactorBagTest::OnDelete);
    }

    void OnAdd(const game::EventArg& arg) { events.push_back("add " + std::to_string(arg.Get<int>(0))); }
    void OnDelete(const game::EventArg& arg) { events.push_back("delete " + std::to_string(arg.Get<int>(0))); }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const game::EquipPiece* piece : bag.EquipList()) ids.push_back(piece->ID());
        return ids;
    }

    GroupStandIn buffs;
    int ownerStorage = 0;
    // Only an address to compare, like the buff instances: no Charactor lives there, so nothing
    // may read through it.
    Charactor* owner = reinterpret_cast<Charactor*>(&ownerStorage);
    // Members are built in order of declaration, so owner must stay above bag, or the bag would be
    // given an unset pointer.
    CharactorBag bag{owner};
    std::vector<std::string> events;
};

TEST_F(CharactorBagTest, PiecesGoOnAsTheirRowsBuffsAndComeOffAgain) {
    EXPECT_FALSE(bag.HasEquip(5));
    bag.PutEquip(5);
    bag.PutEquip(7);
    bag.PutEquip(9);   // no buff: in the bag all the same
    bag.PutEquip(404); // no row: nothing at all
    EXPECT_EQ(Ids(), (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(events, (std::vector<std::string>{"add 5", "add 7", "add 9"}));
    ASSERT_EQ(buffs.Collects.size(), 2u);
    EXPECT_EQ(buffs.Collects[0].Stem, "Mango");
    EXPECT_EQ(buffs.Collects[0].Level, 1);
    EXPECT_EQ(buffs.Collects[0].Stacks, 2);
    for (const auto& [source, target] : buffs.Sides) {
        EXPECT_EQ(source, owner);
        EXPECT_EQ(target, owner);
    }
    // Three pieces but two buffs, as piece 9 brings none.
    EXPECT_EQ(buffs.Group.size(), 2u);
    EXPECT_EQ(bag.GetEquip(1)->ID(), 7);
    // The list holds indexes 0 to 2; one past the end and a negative index both give null.
    EXPECT_EQ(bag.GetEquip(3), nullptr);
    EXPECT_EQ(bag.GetEquip(-1), nullptr);

    bag.UnloadEquip(5);
    bag.UnloadEquip(404);  // not held: no event
    EXPECT_EQ(Ids(), (std::vector<int>{7, 9}));
    EXPECT_EQ(events.back(), "delete 5");
    // With 5 gone, index 0 is piece 7, and its buff is the only one left.
    EXPECT_EQ(buffs.Group, (std::vector<BuffBase*>{bag.GetEquip(0)->Buff()}));

    // Taken off and put on again, a piece gives a fresh instance of its buff.
    bag.PutEquip(5);
    EXPECT_EQ(buffs.Collects.size(), 3u);
    // Piece 7's buff stayed on and piece 5's came back, which makes two.
    EXPECT_EQ(buffs.Group.size(), 2u);
}

TEST_F(CharactorBagTest, APieceAlreadyInTheBagChangesNothing) {
    bag.PutEquip(5);
    // A copy of the pointers, so the later comparison fails even if the buff were swapped for a
    // new instance.
    const auto groupBefore = buffs.Group;
    bag.PutEquip(5);
    EXPECT_EQ(Ids(), (std::vector<int>{5}));
    EXPECT_EQ(events, (std::vector<std::string>{"add 5"}));
    EXPECT_EQ(buffs.Group, groupBefore);
    EXPECT_EQ(buffs.Collects.size(), 1u);

    // The one entry goes with one unload, and its buff with it.
    bag.UnloadEquip(5);
    EXPECT_FALSE(bag.HasEquip(5));
    EXPECT_TRUE(buffs.Group.empty());
}

TEST_F(CharactorBagTest, ClearTakesEveryBuffOffSilently) {
    bag.PutEquip(5);
    bag.PutEquip(7);
    // Drops the two add entries, so anything in the log afterwards would come from Clear.
    events.clear();
    bag.Clear();
    EXPECT_TRUE(bag.EquipList().empty());
    EXPECT_TRUE(buffs.Group.empty());
    EXPECT_TRUE(events.empty());
    bag.Clear();  // empty: nothing to do
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
