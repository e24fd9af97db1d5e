/*
 * Builds node trees from XML templates and checks what the script classes, layouts and animations
 * make of them. The text goes in through AddText, through files in a temporary folder or through
 * an in-memory asset source; building it under the canvas yields the root node, or null with an
 * error in the log. The test classes list their fields and handlers in binding tables, which the
 * templates address by name. The fixture registers those classes for each test, as the engine's
 * singletons end with the engine.
 */
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetPaths.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutGroup.h"
#include "support/HeadlessEngine.h"

#include <filesystem>
#include <fstream>

namespace {

using eng::Node;
using eng::Templates;

/// A stand-in widget with one event of each kind the tests need.
struct Probe final : eng::Component {
    // Filled from the element's `click` and `value` attributes; the tests call them directly to
    // act as the widget raising its event.
    std::function<void()> Click;
    std::function<void(float)> Value;
};

// Script of the included cells. Having its own class lets the tests see whether a bind inside a
// cell goes to the cell or to the window around it.
struct RowCell final : eng::Component {
    Node* icon = nullptr;
    static const eng::BindTable<RowCell>& Bindings() {
        // Pairs the name used in templates with the member. The table is built on the first call
        // and shared by later ones.
        static const auto table = eng::BindTable<RowCell>().Field("icon", &RowCell::icon);
        return table;
    }
};

// Window script with a field for each kind of binding under test, and handlers that differ in what
// they take: nothing, a float, an int and a string.
struct TestWindow final : eng::Component {
    // Null until a template binds it, which is what Awake looks at.
    Node* panel = nullptr;
    Probe* probe = nullptr;
    // A list field takes one entry for each element bound to its name, in template order, where a
    // plain pointer takes one element.
    std::vector<Node*> rows;
    eng::Prefab rowPrefab;
    int clicks = 0;
    float value = 0;
    int ints = 0;
    bool boundBeforeAwake = false;

    void Awake() override { boundBeforeAwake = panel != nullptr; }
    void OnClick() { ++clicks; }
    void OnValue(float v) { value = v; }
    // Takes an int on purpose: the tests bind it to a float event and to a clip event and expect
    // both to be refused.
    void OnInt(int v) { ints = v; }
    std::vector<std::string> texts;
    // Receives an event's `arg`, or the clip's name when it is used as an end handler.
    void OnText(std::string text) { texts.push_back(std::move(text)); }

    static const eng::BindTable<TestWindow>& Bindings() {
        static const auto table = eng::BindTable<TestWindow>()
                                      .Field("panel", &TestWindow::panel)
                                      .Field("probe", &TestWindow::probe)
                                      .Field("rows", &TestWindow::rows)
                                      .Field("rowPrefab", &TestWindow::rowPrefab)
                                      .Handler("OnClick", &TestWindow::OnClick)
                                      .Handler("OnValue", &TestWindow::OnValue)
                                      .Handler("OnInt", &TestWindow::OnInt)
                                      .Handler("OnText", &TestWindow::OnText);
        return table;
    }
};

class TemplateTest : public testing_support::HeadlessEngineTest {
protected:
    // The base class boots the engine and so must come first; the Templates singleton used next
    // belongs to that engine.
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        Templates& templates = Templates::Instance();
        templates.Scripts().Add<TestWindow>("TestWindow");
        templates.Scripts().Add<RowCell>("RowCell");
        // Adds a new element kind. Asking the context for a handler looks it up in the script
        // class, and the template argument gives the type the event passes, so a handler of
        // another type is refused while building.
        templates.Elements().Add("Probe", [](eng::ElementContext& context) {
            Probe& probe = context.GetNode().AddComponent<Probe>();
            probe.Click = context.Handler("click");
            probe.Value = context.Handler<float>("value");
        });
        canvas = &eng::Scene::Instance().CreateRoot("canvas");
        canvas->AddComponent<eng::RectTransform>().SetSize({1080, 1920});
        // Template sizes are pixels; the scale turns a hundred of them into one world unit.
        canvas->SetLocalScale({0.01f, 0.01f, 1});
    }

    // Null means that either the parsing or the building failed. Adding text under a known name
    // replaces the earlier one, which the loops over faulty templates rely on.
    Node* Build(const std::string& name, const std::string& xml) {
        if (!Templates::Instance().AddText(name, xml)) return nullptr;
        return Templates::Instance().Build(name, *canvas);
    }

    // Position in pixels relative to the parent's centre, as the expected numbers below assume.
    static eng::Vec2 At(const Node& node) { return node.LocalPosition().XY(); }
    static eng::Vec2 SizeOf(const Node& node) { return eng::RectTransform::Of(node)->Size(); }

    Node* canvas = nullptr;
};

TEST_F(TemplateTest, FieldsAndHandlersBindByNameBeforeTheWindowWakes) {
    Node* root = Build("Good", R"(<Window script="TestWindow">
  <Panel bind="panel" size="860 620"/>
  <Probe bind="probe" click="OnClick" value="OnValue"/>
</Window>)");
    ASSERT_NE(root, nullptr);
    auto* window = root->GetComponent<TestWindow>();
    ASSERT_NE(window, nullptr);
    // Awake saw the panel already set, so scripts may use their bound fields there.
    EXPECT_TRUE(window->boundBeforeAwake);
    EXPECT_EQ(window->panel->Name(), "panel");
    ASSERT_NE(window->probe, nullptr);
    window->probe->Click();
    window->probe->Value(0.25f);
    EXPECT_EQ(window->clicks, 1);
    EXPECT_EQ(window->value, 0.25f);
    // The template gives the window no size, so this is the size of the canvas.
    EXPECT_EQ(SizeOf(*root), (eng::Vec2{1080, 1920}));  // a window fills its layer
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TemplateTest, WhatDoesNotBindFailsWithFileAndLineAndBuildsNothing) {
    // One faulty element and a part of the error it must cause.
    struct Case {
        std::string element;
        std::string message;
    };
    const Case cases[] = {
        {R"(<Panel bind="txDiamnod"/>)", "field 'txDiamnod' of TestWindow does not bind: there is no such field"},
        {R"(<Panel bind="probe"/>)", "wants a Probe"},
        {R"(<Probe click="OnBtnMissing_Clicked"/>)", "handler 'OnBtnMissing_Clicked' of TestWindow does not bind"},
        {R"(<Probe value="OnInt"/>)", "it takes an int and the event gives a float"},
        {R"(<Panel colour="#ffffff"/>)", "<Panel> has no attribute 'colour'"},
        {R"(<Pannel/>)", "<Pannel> is not an element kind"},
        {R"(<Panel style="nosuch"/>)", "there is no style 'nosuch'"},
        {R"(<Panel size="wide"/>)", "size=\"wide\" is not one or two numbers"},
        {R"(<Include template="Cells/Nowhere"/>)", "included template 'Cells/Nowhere' is not loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string xml = "<Window script=\"TestWindow\">\n  <Panel bind=\"panel\"/>\n  " + c.element + "\n</Window>";
        EXPECT_EQ(Build("Bad", xml), nullptr);
        auto errors = TakeErrors();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("Assets/Templates/Bad.xml:3: "), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
        // A failed build takes down what it had already made; no half-built window stays under the
        // canvas.
        EXPECT_EQ(canvas->ChildCount(), 0u);
    }
    EXPECT_FALSE(Templates::Instance().AddText("Broken", "<Window>\n  <Panel>\n</Window>"));
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Assets/Templates/Broken.xml:3"), std::string::npos) << errors[0];
}

TEST_F(TemplateTest, StylesAndIncludesApply) {
    // The template named "Styles" holds the styles shared by the others. Here `wide` starts from
    // `card` and replaces its size.
    ASSERT_TRUE(Templates::Instance().AddText("Styles", R"(<Styles>
  <Style name="card" size="200 300"/>
  <Style name="wide" base="card" size="400 300" at="5 5"/>
</Styles>)"));
    // The bind inside this cell names a field of RowCell. TestWindow has no `icon`, so looking it
    // up there would fail the build.
    ASSERT_TRUE(Templates::Instance().AddText("Cells/Row", R"(<Panel script="RowCell" size="500 80">
  <Panel bind="icon" size="60 60" anchor="left" at="10 0"/>
</Panel>)"));
    // The window redefines `card` for itself, puts attributes on one include to override the
    // cell's root, and wraps another include in a prefab that is not built with the window.
    Node* root = Build("Styled", R"(<Window script="TestWindow">
  <Styles><Style name="card" size="250 350"/></Styles>
  <Panel name="wide" style="wide"/>
  <Panel name="local" style="card"/>
  <Panel name="own" style="card" size="10 10"/>
  <Include template="Cells/Row" bind="rows" at="0 100"/>
  <Include template="Cells/Row" bind="rows" name="second"/>
  <Prefab bind="rowPrefab"><Include template="Cells/Row"/></Prefab>
</Window>)");
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(TakeErrors());
    EXPECT_EQ(SizeOf(*root->Find("wide")), (eng::Vec2{400, 300}));  // the shared base, then the style
    EXPECT_EQ(At(*root->Find("wide")), (eng::Vec2{5, 5}));
    EXPECT_EQ(SizeOf(*root->Find("local")), (eng::Vec2{250, 350}));  // the template's own style wins
    EXPECT_EQ(SizeOf(*root->Find("own")), (eng::Vec2{10, 10}));      // the element's own attribute wins

    auto& window = *root->GetComponent<TestWindow>();
    ASSERT_EQ(window.rows.size(), 2u);
    EXPECT_EQ(window.rows[1]->Name(), "second");
    // The include's own `at` is applied to the cell's root, while the size still comes from the
    // cell's template.
    EXPECT_EQ(At(*window.rows[0]), (eng::Vec2{0, 100}));
    EXPECT_EQ(SizeOf(*window.rows[0]), (eng::Vec2{500, 80}));
    auto* cell = window.rows[0]->GetComponent<RowCell>();
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->icon, nullptr);  // binds inside the included cell go to the cell's own class
    // The anchor is the middle of the left edge of a cell 500 wide, at -250, and `at` moves the
    // icon 10 to the right of it.
    EXPECT_EQ(At(*cell->icon), (eng::Vec2{-250 + 10, 0}));

    // A prefab builds a fresh copy with its own bindings each time.
    ASSERT_TRUE(window.rowPrefab.Valid());
    Node* first = window.rowPrefab.Instantiate(*root);
    // The second argument decides whether the copy starts active.
    Node* second = window.rowPrefab.Instantiate(*root, false);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(second->ActiveSelf());
    // The field points into the second copy itself, not into the first copy or the prefab's
    // source.
    EXPECT_EQ(second->GetComponent<RowCell>()->icon->Parent(), second);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TemplateTest, RowColumnAndGridLayoutPlaceTheChildren) {
    // The three panels cover a row with an inactive child, a column that fits its height to its
    // children, and a grid with a child that the layout must ignore.
    Node* root = Build("Layouts", R"(<Window>
  <Panel name="row" size="600 400" layout="row" spacing="10" padding="20" align="top-left">
    <Panel size="100 50"/> <Panel size="200 80"/> <Panel size="50 50"/> <Panel size="999 999" active="false"/>
  </Panel>
  <Panel name="column" size="300 10" layout="column" spacing="10" fit="height" align="top">
    <Panel size="100 50"/> <Panel size="100 30"/>
  </Panel>
  <Panel name="grid" size="400 400" layout="grid" columns="2" childSize="100 100" spacing="20" align="center">
    <Panel/> <Panel/> <Panel/> <Panel size="5 5" ignoreLayout="true" at="7 7"/>
  </Panel>
</Window>)");
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(TakeErrors());
    Node& row = *root->Find("row");
    // The content starts 20 inside the top-left corner, at (-280, 180). The first child is 100 by
    // 50, so its centre is at (-280 + 50, 180 - 25).
    EXPECT_EQ(At(*row.Child(0)), (eng::Vec2{-230, 155}));
    // The next child starts at -280 + 100 + 10 = -170, and half of its 200 brings the centre to
    // -70.
    EXPECT_EQ(At(*row.Child(1)), (eng::Vec2{-70, 140}));
    // It starts at -170 + 200 + 10 = 40, plus half of 50. The inactive fourth child takes no part.
    EXPECT_EQ(At(*row.Child(2)), (eng::Vec2{65, 155}));

    Node& column = *root->Find("column");
    // The fitted height replaces the 10 of the template: 50 + 10 + 30 = 90.
    EXPECT_EQ(SizeOf(column).y, 90);
    EXPECT_EQ(At(*column.Child(0)), (eng::Vec2{0, 20}));
    // From the top at 45, the first child and the gap take 60, and half of the remaining 30 leads
    // to -30.
    EXPECT_EQ(At(*column.Child(1)), (eng::Vec2{0, -30}));

    Node& grid = *root->Find("grid");
    // Two cells of 100 and a gap of 20 make 220, centred from -110 to 110, so the cell centres are
    // at 60 on either side.
    EXPECT_EQ(At(*grid.Child(0)), (eng::Vec2{-60, 60}));
    EXPECT_EQ(At(*grid.Child(1)), (eng::Vec2{60, 60}));
    EXPECT_EQ(At(*grid.Child(2)), (eng::Vec2{-60, -60}));
    // The ignored child keeps its own position and takes no cell, otherwise it would be the fourth
    // at (60, -60).
    EXPECT_EQ(At(*grid.Child(3)), (eng::Vec2{7, 7}));

    // Showing a hidden child re-lays the row out on the next frame.
    row.Child(3)->SetActive(true);
    engine->Step();
    EXPECT_EQ(At(*row.Child(0)).y, 180 - 25);
    // It was left out while hidden, so a position away from zero shows that the layout has now
    // placed it.
    EXPECT_NE(At(*row.Child(3)).x, 0);

    // A child hidden during a frame's waits, as a window's show hides one, is out of the column
    // before that frame draws: the frame never shows a gap where it stood.
    Node& first = *column.Child(0);
    eng::Scheduler::Instance().NextFrame([&first] { first.SetActive(false); });
    eng::Vec2 drawnAt;
    bool drawn = false;
    // The draw hook is swapped to look at the column at the moment of drawing, since after the
    // step it could not be told whether the layout came before or after the draw.
    const std::function<void()> draw = std::exchange(engine->OnDraw, [&] {
        // Only the first draw counts; a later one could hide a gap that was shown once.
        if (!drawn) drawnAt = At(*column.Child(1));
        drawn = true;
    });
    engine->Step();
    // The temporary hook refers to locals of this test, so the old one must be back before they
    // go.
    engine->OnDraw = draw;
    ASSERT_TRUE(drawn);
    // Only the child of 30 is left, and the column shrinks to 30 around it, so its centre is the
    // column's centre.
    EXPECT_EQ(drawnAt, (eng::Vec2{0, 0}));
}

TEST_F(TemplateTest, AShrinkingGridKeepsItsChildrenInsideByMakingThemSmaller) {
    // The numbers fit exactly: five cells of 62 and four gaps of 26 make 414, and two lines with a
    // gap of 4 make 128. One child more than ten forces the cells to shrink.
    Node* root = Build("Shrink", R"(<Window>
  <Panel name="grid" size="414 128" layout="grid" columns="5" childSize="62 62" spacing="26 4" shrink="true" align="top-left"/>
</Window>)");
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(TakeErrors());
    Node& grid = *root->Find("grid");
    // Children is the number in the grid, Cell the expected side and PerLine how many fit in a
    // line. For 19 children, four lines leave (128 - 3 * 4) / 4 = 29, and (414 + 26) / (29 + 26) =
    // 8 fit across.
    const struct {
        int Children;
        float Cell;
        int PerLine;
    } cases[] = {
        {10, 62, 5},  // two full lines fit as they are
        {11, 40, 6},  // three lines of 40 and their gaps fill the 128; six of 40 + 26 fit the width
        {18, 40, 6},
        {19, 29, 8},  // four lines
    };
    // The cases share one grid and children are only added, so the counts must rise from case to
    // case.
    for (const auto& c : cases) {
        while (int(grid.ChildCount()) < c.Children) grid.AddChild("cell").AddComponent<eng::RectTransform>();
        // Lays out at once, so no frame has to run between adding the children and checking them.
        grid.GetComponent<eng::LayoutGroup>()->Apply();
        EXPECT_EQ(SizeOf(*grid.Child(0)), (eng::Vec2{c.Cell, c.Cell})) << c.Children;
        // The child at index PerLine is the first of the second line, so it must stand under child
        // 0. Each case has more children than one line holds.
        EXPECT_EQ(At(*grid.Child(size_t(c.PerLine))).x, At(*grid.Child(0)).x) << c.Children << ": a new line starts";
        const Node& last = *grid.Child(grid.ChildCount() - 1);
        // The grid is 128 tall, so its foot is at -64. With ten children the last line's centre is
        // at -33, and half of 62 below that is exactly -64.
        EXPECT_GE(At(last).y - c.Cell / 2, -64) << c.Children << ": the last line stays above the foot";
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TemplateTest, AnAnimatorSectionPlaysItsClipsAsStatesAndCallsTheWindow) {
    // Clips double as states. `idle` loops, so it never reaches an end; `use` starts on a trigger
    // and returns at its end; the transition without `from` can leave whichever state is current.
    Node* root = Build("Animated", R"(<Window script="TestWindow">
  <Panel bind="panel">
    <Animator default="idle" end="OnText">
      <Int name="Particle" value="0"/>
      <Clip name="idle" loop="true"><Track target="icon" property="rotation"><Key t="0" v="0"/><Key t="1" v="90"/></Track></Clip>
      <Clip name="use">
        <Track target="icon" property="scale"><Key t="0" v="0.5"/><Key t="0.5" v="1 2" ease="OutQuad"/></Track>
        <Track target="icon" property="color"><Key t="0" v="#ff000080"/></Track>
        <Event t="0.25" call="OnClick"/>
        <Event t="0.5" call="OnText" arg="used"/>
      </Clip>
      <State name="rest"/>
      <Transition from="idle" to="use" trigger="Use"/>
      <Transition from="use" to="idle" atEnd="true"/>
      <Transition to="rest" when="Particle == 2"/>
    </Animator>
    <Image name="icon" plain="true"/>
  </Panel>
</Window>)");
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(TakeErrors());
    auto& window = *root->GetComponent<TestWindow>();
    auto* animator = window.panel->GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentState(), "idle");
    Node& icon = *window.panel->Find("icon");

    // A trigger only asks for the change; the state moves on in the next step.
    animator->SetTrigger("Use");
    engine->Step();
    EXPECT_EQ(animator->CurrentState(), "use");
    // The tolerance covers one frame of play: a thirtieth of the way with OutQuad adds about 0.03
    // to the starting 0.5.
    EXPECT_NEAR(icon.LocalScale().x, 0.5f, 0.05f);  // at or just past the first key
    EXPECT_FLOAT_EQ(icon.LocalScale().z, 1);  // one number scales x and y, never z
    // The last two digits of the colour, 80 in hexadecimal, are the alpha: 128 of 255. A track
    // with a single key holds its value.
    EXPECT_FLOAT_EQ(icon.GetComponent<eng::Image>()->GetColor().a, 128 / 255.0f);
    // `use` lasts until its last key at 0.5 s, about 30 frames, so 60 leave room.
    engine->RunUntil([&] { return animator->IsInState("idle"); }, 60);
    EXPECT_EQ(window.clicks, 1);
    // An event on the clip's very last moment still fires, and it does so before the end handler,
    // which gets the clip's name.
    EXPECT_EQ(window.texts, (std::vector<std::string>{"used", "use"}));  // the event, then the clip's end
    // The idle clip moves only the rotation, so the scale reached at the end of `use` stays.
    EXPECT_FLOAT_EQ(icon.LocalScale().y, 2);

    animator->SetInteger("Particle", 2);
    // Two steps give the condition a frame to be seen and the state a frame to change.
    engine->Step();
    engine->Step();
    EXPECT_EQ(animator->CurrentState(), "rest");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TemplateTest, LooseClipsGoToTheClipPlayerByName) {
    // Clips that stand in a panel outside an Animator go to a ClipPlayer on that panel. Their
    // tracks name no target and so act on the panel itself.
    Node* root = Build("Talk", R"(<Window script="TestWindow">
  <Panel bind="panel" alpha="1">
    <Clip name="hide" end="OnText"><Track property="alpha"><Key t="0" v="1"/><Key t="0.2" v="0"/></Track></Clip>
    <Clip name="talk" autoPlay="true" loop="true"><Track property="active"><Key t="0" v="true"/></Track></Clip>
  </Panel>
</Window>)");
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(TakeErrors());
    auto& window = *root->GetComponent<TestWindow>();
    auto* player = window.panel->GetComponent<eng::ClipPlayer>();
    ASSERT_NE(player, nullptr);
    // Nothing has called Play yet; `autoPlay` started it with the build.
    EXPECT_TRUE(player->IsPlaying("talk"));
    ASSERT_TRUE(player->Play("hide"));
    // The clip `talk` loops, so this wait can end only because playing `hide` took its place. The
    // 0.2 s of `hide` are 12 frames.
    engine->RunUntil([&] { return !player->IsPlaying(); }, 30);
    EXPECT_FLOAT_EQ(window.panel->GetComponent<eng::CanvasGroup>()->Alpha(), 0);
    EXPECT_EQ(window.texts, (std::vector<std::string>{"hide"}));
}

TEST_F(TemplateTest, WhatAClipNamesIsCheckedWhenTheTemplateBuilds) {
    struct Case {
        std::string section;
        std::string message;
    };
    // The cases cover event and end handlers, tracks, keys, attributes, states, transitions,
    // conditions and clip references. All are found while building, so a misspelt name fails there
    // and not when the clip first plays.
    const Case cases[] = {
        {R"(<Clip name="x"><Event t="0" call="Nope"/></Clip>)", "clip event 'Nope' does not bind"},
        {R"(<Clip name="x"><Event t="0" call="OnInt"/></Clip>)", "clip event 'OnInt' does not bind"},
        {R"(<Clip name="x" end="OnMissing"/>)", "end handler 'OnMissing' does not bind"},
        {R"(<Clip name="x"><Track target="nobody" property="alpha"><Key v="1"/></Track></Clip>)", "track target 'nobody'"},
        {R"(<Clip name="x"><Track property="size"><Key v="1"/></Track></Clip>)", "property 'size' is not"},
        {R"(<Clip name="x"><Track property="alpha"><Key t="0" v="1" ease="wobbly"/></Track></Clip>)", "ease 'wobbly' is not an ease"},
        {R"(<Clip name="x"><Track property="alpha"><Key t="0" v="high"/></Track></Clip>)", "key value 'high' is not a number"},
        {R"(<Clip name="x" lenght="1"/>)", "<Clip> has no attribute 'lenght'"},
        {R"(<Animator default="idle"><Clip name="run"/></Animator>)", "default state 'idle' is not a state"},
        {R"(<Animator><Clip name="a"/><Transition from="a" to="b" trigger="T"/></Animator>)", "transition to 'b', which is not a state"},
        {R"(<Animator><Clip name="a"/><Transition to="a" when="Level == 1"/></Animator>)", "'Level' is not an <Int>"},
        {R"(<Animator><Clip name="a"/><Int name="n"/><Transition to="a" when="n ~ 1"/></Animator>)", "condition 'n ~ 1' is not"},
        {R"(<Animator><State name="s" clip="missing"/></Animator>)", "clip 'missing' is not a clip of this animator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        const std::string xml = "<Window script=\"TestWindow\">\n  <Panel bind=\"panel\">\n" + c.section + "\n</Panel></Window>";
        EXPECT_EQ(Build("BadClip", xml), nullptr);
        auto errors = TakeErrors();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("Assets/Templates/BadClip.xml:3: "), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
        EXPECT_EQ(canvas->ChildCount(), 0u);
    }
}

// The same fixture with an asset root on disk, for tests in which the templates are real files
// that have to be loaded.
class TemplateFilesTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        previousRoot = eng::AssetPaths::Root();
        // The process id keeps test processes that run side by side out of each other's folders.
        folder = std::filesystem::temp_directory_path() / ("templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Assets/Templates/Cells");
        // The root is global state, which is why the previous one was saved above and TearDown
        // puts it back.
        eng::AssetPaths::SetRoot(folder);
    }
    void TearDown() override {
        // The root is restored before the folder is deleted, so it never names a folder that is
        // gone. The base class comes last, in reverse of SetUp.
        eng::AssetPaths::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
        TemplateTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a test asks for it. A name may contain a folder, but that folder must
        // exist.
        std::ofstream(folder / "Assets/Templates" / (name + ".xml")) << text;
    }

    std::filesystem::path previousRoot, folder;
};

TEST_F(TemplateFilesTest, ATemplateCompletesOnALaterFrameNeverInsideTheRequest) {
    // No template below asks for this file. The style `big` resolves because the shared styles are
    // loaded along with a template that is requested by name.
    Write("Styles", R"(<Styles><Style name="big" size="700 700"/></Styles>)");
    Write("Cells/Cell", R"(<Panel script="RowCell" size="300 90"><Panel bind="icon"/></Panel>)");
    Write("Async", R"(<Window script="TestWindow"><Panel bind="panel" style="big"/><Include template="Cells/Cell" bind="rows"/></Window>)");

    for (int round = 0; round < 2; ++round) {  // the second round finds everything loaded already
        SCOPED_TRACE(round);
        Node* built = nullptr;
        bool done = false;
        const uint64_t asked = Frame();
        Templates::Instantiate("Async", *canvas, [&](Node* root) {
            built = root;
            done = true;
        });
        // Holds in the second round too: a template that is ready is still delivered on a later
        // frame, so callers can finish their own setup after the request.
        EXPECT_FALSE(done);
        ASSERT_TRUE(engine->RunUntil([&] { return done; }, 10));
        EXPECT_GT(Frame(), asked);
        ASSERT_NE(built, nullptr) << ::testing::PrintToString(TakeErrors());
        EXPECT_EQ(built->Parent(), canvas);
        EXPECT_EQ(SizeOf(*built->GetComponent<TestWindow>()->panel), (eng::Vec2{700, 700}));
        EXPECT_EQ(built->GetComponent<TestWindow>()->rows.size(), 1u);
    }

    bool done = false;
    // Starts as something other than null, so the check below proves that the callback delivered
    // the null.
    Node* missing = canvas;
    Templates::Instantiate("Nowhere", *canvas, [&](Node* root) {
        missing = root;
        done = true;
    });
    EXPECT_FALSE(done);
    ASSERT_TRUE(engine->RunUntil([&] { return done; }, 10));
    EXPECT_EQ(missing, nullptr);
    auto errors = TakeErrors();
    // A missing file is reported once, although both the loading and the request fail because of
    // it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Assets/Templates/Nowhere.xml"), std::string::npos) << errors[0];
}

}  // namespace

namespace {

TEST_F(TemplateTest, TemplatesComeThroughTheAssetLoaderAndFailuresReachTheCaller) {
    // Replaces the files by a store in memory, whose delay makes the order of loading visible in
    // frames.
    eng::MemorySource& store = eng::AssetLoader::Instance().UseMemory();
    store.SetLatencyFrames(3);
    store.Put("Assets/Templates/Styles.xml", R"(<Styles><Style name="big" size="700 700"/></Styles>)");
    store.Put("Assets/Templates/Cells/Cell.xml", R"(<Panel script="RowCell"><Panel bind="icon"/></Panel>)");
    store.Put("Assets/Templates/Slow.xml", R"(<Window script="TestWindow"><Panel bind="panel" style="big"/><Include template="Cells/Cell" bind="rows"/></Window>)");
    // A valid file whose include does not exist, so the failure comes from a dependency and must
    // still reach the one who asked.
    store.Put("Assets/Templates/Orphan.xml", "<Window>\n  <Include template=\"Cells/Gone\"/>\n</Window>");
    store.Put("Assets/Templates/Garbled.xml", "<Window>\n<Panel>\n</Window>");

    // What one request came to: whether it was answered, with which root and in which frame. The
    // flag is needed because a null root is a valid answer.
    struct Outcome {
        bool done = false;
        Node* root = nullptr;
        uint64_t frame = 0;
    };
    auto request = [&](const std::string& name, Outcome& outcome) {
        // The callback keeps a reference to the caller's Outcome and writes to it frames later, so
        // that object must outlive the request.
        Templates::Instantiate(name, *canvas, [&outcome, this](Node* root) {
            outcome = {true, root, Frame()};
        });
    };
    Outcome slow, orphan, garbled;
    const uint64_t asked = Frame();
    // The three requests run side by side, so a failure in one must not hold up or spoil the
    // others.
    request("Slow", slow);
    request("Orphan", orphan);
    request("Garbled", garbled);
    EXPECT_FALSE(slow.done || orphan.done || garbled.done);
    ASSERT_TRUE(engine->RunUntil([&] { return slow.done && orphan.done && garbled.done; }, 60));
    // Styles, the window and its cell each take three frames in turn.
    EXPECT_GE(slow.frame, asked + 9);
    ASSERT_NE(slow.root, nullptr);
    EXPECT_EQ(SizeOf(*slow.root->GetComponent<TestWindow>()->panel), (eng::Vec2{700, 700}));
    EXPECT_FALSE(eng::AssetLoader::Instance().IsCached("Assets/Templates/Slow.xml"));  // kept parsed, not twice

    EXPECT_EQ(orphan.root, nullptr);
    EXPECT_EQ(garbled.root, nullptr);
    // The errors are joined into one text because the three requests overlap and their order does
    // not matter here.
    const std::string errors = ::testing::PrintToString(TakeErrors());
    EXPECT_NE(errors.find("Assets/Templates/Orphan.xml: included template 'Cells/Gone' did not load"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Assets/Templates/Cells/Gone.xml"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Assets/Templates/Garbled.xml:3"), std::string::npos) << errors;

    // A file that turns up later loads on the next request.
    store.Put("Assets/Templates/Cells/Gone.xml", "<Panel/>");
    Outcome again;
    request("Orphan", again);
    ASSERT_TRUE(engine->RunUntil([&] { return again.done; }, 60));
    EXPECT_NE(again.root, nullptr);
}

}  // namespace
