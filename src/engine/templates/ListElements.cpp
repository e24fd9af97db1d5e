// The list widgets' elements: Scroll (its children are its content), Grid, LoopList and Carousel
// (their one child is the cell they make for each item in view).

#include "engine/templates/ElementRegistry.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Carousel.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/VirtualList.h"

namespace eng {

namespace {

/// Adds the scroll view and its content node; the content is anchored to the edge it scrolls from.
ScrollView& AddScroll(ElementContext& context, bool horizontalDefault, bool verticalDefault) {
    Node& node = context.GetNode();
    node.AddComponent<RectMask>();  // the viewport clips its content
    node.AddComponent<Image>();     // and catches the pointer between its cells, so drags scroll it
    ScrollView& scroll = node.AddComponent<ScrollView>();
    scroll.Horizontal = context.Bool("horizontal", horizontalDefault);
    scroll.Vertical = context.Bool("vertical", verticalDefault);
    scroll.Inertia = context.Bool("inertia", true);
    scroll.DecelerationRate = context.Float("deceleration", scroll.DecelerationRate);
    if (auto change = context.Handler<Vec2>("change")) scroll.OnValueChanged = std::move(change);

    Node& content = node.AddChild("Content");
    RectTransform& rect = content.AddComponent<RectTransform>();
    if (scroll.Vertical && !scroll.Horizontal) {
        rect.SetPivot({0.5f, 1});
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetSizeDelta({0, 0});
    } else if (scroll.Horizontal && !scroll.Vertical) {
        rect.SetPivot({0, 0.5f});
        rect.SetAnchors({0, 0}, {0, 1});
        rect.SetSizeDelta({0, 0});
    } else {
        rect.SetPivot({0, 1});
        rect.SetAnchors({0, 1}, {0, 1});
    }
    if (auto size = context.Vector("contentSize")) rect.SetSize(*size);
    rect.SetAnchoredPosition({});
    scroll.SetContent(content);
    return scroll;
}

void ReadListShape(ElementContext& context, VirtualList& list) {
    list.CellSize = context.Vector("cellSize", {});
    list.Spacing = context.Vector("cellSpacing", {});
    list.Padding = context.Insets("cellPadding", {});
    if (auto clicked = context.Handler<int>("cellClick")) list.SetCellClicked(std::move(clicked));
}

}  // namespace

void RegisterListElements(ElementRegistry& registry) {
    registry.Add("Scroll", [](ElementContext& context) {
        ScrollView& scroll = AddScroll(context, false, true);
        context.SetChildParent(*scroll.Content());
    });

    registry.Add("Grid", [](ElementContext& context) {
        AddScroll(context, false, true);
        GridView& grid = context.GetNode().AddComponent<GridView>();
        ReadListShape(context, grid);
        grid.ColumnCount = context.Int("columns", 0);
        grid.SetCellPrefab(context.TakeCellPrefab());
    });

    registry.Add("LoopList", [](ElementContext& context) {
        AddScroll(context, false, true);
        LoopList& list = context.GetNode().AddComponent<LoopList>();
        ReadListShape(context, list);
        list.SetCellPrefab(context.TakeCellPrefab());
    });

    registry.Add("Carousel", [](ElementContext& context) {
        context.GetNode().AddComponent<RectMask>();
        context.GetNode().AddComponent<Image>();  // drags between cells still move the strip
        Carousel& carousel = context.GetNode().AddComponent<Carousel>();
        carousel.CellSpacing = context.Float("cellSpacing", 0);
        carousel.CellInterval = context.Float("cellInterval", carousel.CellInterval);
        carousel.SnapDuration = context.Float("snapDuration", carousel.SnapDuration);
        carousel.SwipeSpeed = context.Float("swipeSpeed", carousel.SwipeSpeed);
        if (auto select = context.Handler<int>("select")) carousel.OnSelectionChanged = std::move(select);
        if (auto clicked = context.Handler<int>("cellClick")) carousel.SetCellClicked(std::move(clicked));
        carousel.SetCellPrefab(context.TakeCellPrefab());
    });
}

}  // namespace eng
