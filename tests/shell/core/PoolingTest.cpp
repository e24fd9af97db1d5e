/*
 * Exercises the object pool: when it makes objects, which one it hands out next, where it places
 * them and what it does when it cannot make more. Collect takes the first free object and clones
 * the template only if none is free and growth is allowed; Release makes an object free again.
 * Nodes are named by creation number, so the tests can tell a reused object from a new one by its
 * name.
 */
#include "CoreFixture.h"

#include "shell/core/Pooling.h"

namespace game {
namespace {

struct Block : pooling::PoolingObject {};

/// A block pool under a board node, made from a template that is not in the scene.
class PoolingTest : public testing::CoreTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        board = &eng::Scene::Instance().CreateRoot("Board");
        // An offset board makes local and world positions differ, so a mix-up of the two shows.
        board->SetPosition({10, 0, 0});
        reference = std::make_unique<eng::Node>("BlockTemplate");
        // The child is there to prove that clones copy the whole template.
        reference->AddChild("Icon");
    }

    static std::vector<std::string> NamesOf(const std::vector<Block*>& blocks) {
        std::vector<std::string> names;
        for (Block* block : blocks) names.push_back(block->GetNode().Name());
        return names;
    }

    eng::Node* board = nullptr;
    std::unique_ptr<eng::Node> reference;
    pooling::Pooling<Block> pool;
};

using Names = std::vector<std::string>;

TEST_F(PoolingTest, AnEmptyPoolMakesItsFirstObjectOnCollect) {
    pool.Initialize(*reference, board);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(board->ChildCount(), 0u);

    // The last argument makes the position local to the parent, so the block's world x is 11.
    Block* block = pool.Collect(nullptr, eng::Vec3{1, 2, 0}, true);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetNode().Name(), "0");
    EXPECT_EQ(block->GetNode().Parent(), board);
    EXPECT_EQ(block->GetNode().LocalPosition(), (eng::Vec3{1, 2, 0}));
    EXPECT_NE(block->GetNode().Find("Icon"), nullptr) << "cloned from the template";
    EXPECT_TRUE(block->IsUsing());
    EXPECT_TRUE(block->GetNode().ActiveSelf());
    EXPECT_EQ(pool.Collect()->GetNode().Name(), "1");
}

TEST_F(PoolingTest, CollectReusesTheFirstFreeObjectBeforeMakingOne) {
    pool.Initialize(3, *reference, board, false);
    EXPECT_EQ(NamesOf(pool.GetAllWithState(false)), (Names{"0", "1", "2"}));
    EXPECT_FALSE(pool.At(0)->GetNode().ActiveSelf()) << "made released";

    Block* first = pool.Collect();
    Block* second = pool.Collect();
    EXPECT_EQ(first->GetNode().Name(), "0");
    pool.Release(first);
    EXPECT_FALSE(first->GetNode().ActiveSelf());
    // "0" is free again and comes before "2", so it is reused first. After "2" none is free, and
    // the next Collect makes "3".
    EXPECT_EQ(pool.Collect(), first);
    EXPECT_EQ(pool.Collect()->GetNode().Name(), "2");
    EXPECT_EQ(pool.Collect()->GetNode().Name(), "3");
    EXPECT_EQ(pool.Count(), 4u);
    EXPECT_EQ(NamesOf(pool.GetAllWithState(true)), (Names{"0", "1", "2", "3"}));
    pool.Release(second);
    EXPECT_EQ(NamesOf(pool.GetAllWithState(false)), (Names{"1"}));

    pool.ReleaseAll();
    EXPECT_TRUE(pool.GetAllWithState(true).empty());
    EXPECT_EQ(NamesOf(pool.GetAllWithState(false)), (Names{"0", "1", "2", "3"}));
    pool.Release(nullptr);
}

TEST_F(PoolingTest, APoolThatMayNotGrowGivesNoneWhenFull) {
    // The final true makes the object start in use, so the pool is full at once.
    pool.Initialize(1, *reference, board, true);
    pool.createMoreIfNeeded = false;
    EXPECT_EQ(pool.Collect(), nullptr);
    pool.ReleaseAll();
    EXPECT_NE(pool.Collect(), nullptr);
}

TEST_F(PoolingTest, PlacesAtTheStartPositionOrTheGivenOneInTheWorld) {
    pool.Initialize(0, *reference, board, eng::Vec3{3, 3, 0}, false);
    Block* atStart = pool.Collect();
    // World coordinates: under the board at x 10, the block's local x is -7.
    EXPECT_EQ(atStart->GetNode().Position(), (eng::Vec3{3, 3, 0}));

    eng::Node& other = eng::Scene::Instance().CreateRoot("Other");
    other.SetPosition({0, 5, 0});
    Block* placed = pool.Collect(&other, eng::Vec3{1, 1, 0});
    EXPECT_EQ(placed->GetNode().Parent(), &other);
    // Also a world position: with the parent at y 5, the local y is -4.
    EXPECT_EQ(placed->GetNode().Position(), (eng::Vec3{1, 1, 0}));
}

TEST_F(PoolingTest, CreationCallbacksSeeEveryNewObjectUntilRemoved) {
    Names created;
    // Registered before Initialize so that it sees the two objects made there. Collect then adds
    // "2", and "3" comes after the removal.
    const int id = pool.AddObjectCreationCallBack([&](Block& block) { created.push_back(block.GetNode().Name()); });
    pool.Initialize(2, *reference, board, false);
    pool.Collect();  // reuses "0": nothing new
    pool.Collect();
    pool.Collect();
    pool.RemoveObjectCreationCallBack(id);
    pool.Collect();
    EXPECT_EQ(created, (Names{"0", "1", "2"}));
}

TEST_F(PoolingTest, WithoutItsTemplateThePoolLogsAndMakesNothing) {
    pool.Initialize(1, *reference, board, false);
    reference.reset();
    // Takes the one existing object, so the next Collect would have to clone the missing template.
    pool.Collect();
    EXPECT_EQ(pool.Collect(), nullptr);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_EQ(pool.Count(), 1u);

    // An object destroyed by someone else is passed over.
    pool.At(0)->GetNode().DestroyImmediate();
    EXPECT_TRUE(pool.GetAllWithState(true).empty());
    EXPECT_EQ(pool.Collect(), nullptr);
}

}  // namespace
}  // namespace game
