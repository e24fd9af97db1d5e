#include "engine/templates/Templates.h"
#include "engine/widgets/Carousel.h"
#include "engine/widgets/VirtualList.h"
#include "support/HeadlessEngine.h"

namespace {

using eng::Node;
using eng::Templates;

/// Records what the lists tell their cells.
struct CountingCell final : eng::ListCell {
    static inline std::vector<int>* Bound = nullptr;
    static inline int Enables = 0, Disables = 0;
    float place = -1;
    void UpdateContent(const eng::ListItem& item) override { Bound->push_back(item.Index); }
    void UpdatePosition(float position) override { place = position; }
    void OnEnable() override { ++Enables; }
    void OnDisable() override { ++Disables; }
    static const eng::BindTable<CountingCell>& Bindings() {
        static const eng::BindTable<CountingCell> table;
        return table;
    }
};

struct ListWindow final : eng::Component {
    eng::GridView* grid = nullptr;
    eng::LoopList* loop = nullptr;
    eng::Carousel* carousel = nullptr;
    static const eng::BindTable<ListWindow>& Bindings() {
        static const auto table = eng::BindTable<ListWindow>()
                                      .Field("grid", &ListWindow::grid)
                                      .Field("loop", &ListWindow::loop)
                                      .Field("carousel", &ListWindow::carousel);
        return table;
    }
};

class ListWidgetTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        CountingCell::Bound = &bound;
        CountingCell::Enables = CountingCell::Disables = 0;
        Templates::Instance().Scripts().Add<CountingCell>("CountingCell");
        Templates::Instance().Scripts().Add<ListWindow>("ListWindow");
        canvas = &eng::Scene::Instance().CreateRoot("canvas");
        canvas->AddComponent<eng::RectTransform>().SetSize({1080, 1920});
        canvas->SetLocalScale({0.01f, 0.01f, 1});
        ASSERT_TRUE(Templates::Instance().AddText("Lists", R"(<Window script="ListWindow">
  <Grid bind="grid" size="600 1000" cellSize="200 300" columns="3" cellSpacing="0 20" inertia="false">
    <Panel script="CountingCell"/>
  </Grid>
  <LoopList bind="loop" size="500 450">
    <Panel script="CountingCell" size="500 100"/>
  </LoopList>
  <Carousel bind="carousel" size="600 800" snapDuration="0.2">
    <Panel script="CountingCell" size="500 700"/>
  </Carousel>
</Window>)"));
        Node* root = Templates::Instance().Build("Lists", *canvas);
        ASSERT_NE(root, nullptr) << ::testing::PrintToString(TakeErrors());
        window = root->GetComponent<ListWindow>();
    }

    /// A drag of `delta` canvas pixels over one frame.
    static eng::PointerEventData Move(eng::Vec2 delta) {
        eng::PointerEventData event;
        event.Delta = delta;
        event.WorldPosition = delta * 0.01f;
        return event;
    }

    std::vector<int> TakeBound() { return std::exchange(bound, {}); }

    std::vector<int> bound;
    Node* canvas = nullptr;
    ListWindow* window = nullptr;
};

std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i < last; ++i) out.push_back(i);
    return out;
}

TEST_F(ListWidgetTest, GridMakesCellsOnlyForVisibleItemsAndRebindsOnScroll) {
    eng::GridView& grid = *window->grid;
    int clicked = -1;
    grid.SetCellClicked([&](int index) { clicked = index; });
    grid.SetItemCount(30);
    // Rows are 300 tall with 20 between; a 1000-tall view meets rows 0 to 3.
    EXPECT_EQ(TakeBound(), Range(0, 12));
    EXPECT_EQ(grid.CellsMade(), 12u);
    EXPECT_EQ(grid.Scroll()->MaxScrollOffset().y, 10 * 300 + 9 * 20 - 1000);

    // Dragging the content up by two rows shows rows 2 to 5 with the same cells.
    eng::PointerEventData begin;
    grid.Scroll()->OnBeginDrag(begin);
    for (int i = 0; i < 4; ++i) {
        auto move = Move({0, 160});
        grid.Scroll()->OnDrag(move);
        engine->Step();
    }
    grid.Scroll()->OnEndDrag(begin);
    EXPECT_EQ(grid.Scroll()->ScrollOffset().y, 640);
    EXPECT_EQ(TakeBound(), Range(12, 18));
    EXPECT_EQ(grid.CellsMade(), 12u);
    EXPECT_EQ(CountingCell::Disables, 6);
    EXPECT_EQ(CountingCell::Enables, 12 + 6);
    ASSERT_NE(grid.CellFor(7), nullptr);
    EXPECT_EQ(grid.CellFor(7)->GetNode().LocalPosition().XY(), (eng::Vec2{0, -790}));  // the middle column, from the content's centre
    EXPECT_EQ(grid.CellFor(0), nullptr);

    grid.CellFor(7)->NotifyClicked();
    EXPECT_EQ(clicked, 7);

    // A new count rebinds every cell in view; a shorter list pulls the view back inside it.
    grid.SetItemCount(9);
    EXPECT_EQ(grid.Scroll()->ScrollOffset().y, 0);
    EXPECT_EQ(TakeBound(), Range(0, 9));
    EXPECT_EQ(grid.VisibleCells().size(), 9u);
}

TEST_F(ListWidgetTest, LoopListScrollsToAnItemAndRefillsFromItsPosition) {
    eng::LoopList& list = *window->loop;
    list.SetTotalCount(20);
    EXPECT_EQ(TakeBound(), Range(0, 5));  // 450 tall over rows of 100

    const uint64_t start = Frame();
    list.ScrollToCell(19, 0.1f);
    engine->RunFrames(5);
    EXPECT_LT(list.Scroll()->ScrollOffset().y, 1550);
    engine->Step();  // 0.1 s after the call
    EXPECT_EQ(Frame() - start, 6u);
    EXPECT_EQ(list.Scroll()->ScrollOffset().y, 2000 - 450);  // the last item rests at the bottom
    EXPECT_FALSE(list.Scroll()->Moving());
    ASSERT_NE(list.CellFor(19), nullptr);
    EXPECT_EQ(list.CellFor(19)->Index(), 19);

    const auto first = list.FirstVisible();
    EXPECT_EQ(first.Item, 15);
    EXPECT_FLOAT_EQ(first.Offset, 50);

    TakeBound();
    list.ClearCells();
    EXPECT_TRUE(list.VisibleCells().empty());
    list.SetTotalCount(19);
    EXPECT_TRUE(list.VisibleCells().empty());  // nothing shows until the refill
    list.RefillCells(first.Item - 1, first.Offset);
    EXPECT_EQ(list.FirstVisible().Item, 14);
    EXPECT_FLOAT_EQ(list.FirstVisible().Offset, 50);
    EXPECT_EQ(TakeBound(), Range(14, 19));

    list.RefreshCells();
    EXPECT_EQ(TakeBound(), Range(14, 19));
}

TEST_F(ListWidgetTest, CarouselSnapsAndCallsBackOnlyAfterTheSelectionIsSet) {
    eng::Carousel& carousel = *window->carousel;
    carousel.SetItemCount(5);
    std::vector<std::pair<int, int>> calls;  // (argument, SelectedIndex inside the callback)
    carousel.SelectCell(2);  // before the callback is set: nothing to call
    engine->RunFrames(12);
    EXPECT_FLOAT_EQ(carousel.ScrollPosition(), 2);
    carousel.OnSelectionChanged = [&](int index) { calls.push_back({index, carousel.SelectedIndex()}); };
    EXPECT_TRUE(calls.empty());

    // The middle cell sits at 0.5, its neighbours at the edges; others are not shown.
    EXPECT_EQ(carousel.VisibleCells().size(), 3u);
    EXPECT_FLOAT_EQ(static_cast<CountingCell*>(carousel.CellFor(2))->place, 0.5f);
    EXPECT_FLOAT_EQ(static_cast<CountingCell*>(carousel.CellFor(3))->place, 1.0f);
    EXPECT_EQ(carousel.CellFor(0), nullptr);

    // A slow drag a third of the way over settles back on the same item.
    eng::PointerEventData event;
    carousel.OnBeginDrag(event);
    for (int i = 0; i < 20; ++i) {
        auto move = Move({-10, 0});
        carousel.OnDrag(move);
        engine->Step();
    }
    EXPECT_NEAR(carousel.ScrollPosition(), 2 + 200.0f / 600, 1e-4);
    carousel.OnEndDrag(event);
    engine->RunFrames(12);
    EXPECT_FLOAT_EQ(carousel.ScrollPosition(), 2);
    EXPECT_TRUE(calls.empty());

    // A quick swipe moves on to the next item.
    carousel.OnBeginDrag(event);
    auto flick = Move({-150, 0});
    carousel.OnDrag(flick);
    carousel.OnEndDrag(event);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_TRUE(carousel.Snapping());
    engine->RunFrames(12);
    EXPECT_FALSE(carousel.Snapping());
    EXPECT_FLOAT_EQ(carousel.ScrollPosition(), 3);

    carousel.SelectCell(0);
    carousel.SelectCell(0);  // no change, no call
    EXPECT_EQ(calls.back(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
