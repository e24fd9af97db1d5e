#include "engine/assets/AssetPaths.h"
#include "engine/templates/ClipData.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/LayoutGroup.h"
#include "support/HeadlessEngine.h"

#include <filesystem>
#include <fstream>

namespace {

using eng::Node;
using eng::Templates;

/// A stand-in widget with one event of each kind the tests need.
struct Probe final : eng::Component {
    std::function<void()> Click;
    std::function<void(float)> Value;
};

struct RowCell final : eng::Component {
    Node* icon = nullptr;
    static const eng::BindTable<RowCell>& Bindings() {
        static const auto table = eng::BindTable<RowCell>().Field("icon", &RowCell::icon);
        return table;
    }
};

struct TestWindow final : eng::Component {
    Node* panel = nullptr;
    Probe* probe = nullptr;
    std::vector<Node*> rows;
    eng::Prefab rowPrefab;
    int clicks = 0;
    float value = 0;
    int ints = 0;
    bool boundBeforeAwake = false;

    void Awake() override { boundBeforeAwake = panel != nullptr; }
    void OnClick() { ++clicks; }
    void OnValue(float v) { value = v; }
    void OnInt(int v) { ints = v; }

    static const eng::BindTable<TestWindow>& Bindings() {
        static const auto table = eng::BindTable<TestWindow>()
                                      .Field("panel", &TestWindow::panel)
                                      .Field("probe", &TestWindow::probe)
                                      .Field("rows", &TestWindow::rows)
                                      .Field("rowPrefab", &TestWindow::rowPrefab)
                                      .Handler("OnClick", &TestWindow::OnClick)
                                      .Handler("OnValue", &TestWindow::OnValue)
                                      .Handler("OnInt", &TestWindow::OnInt);
        return table;
    }
};

class TemplateTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        Templates& templates = Templates::Instance();
        templates.Scripts().Add<TestWindow>("TestWindow");
        templates.Scripts().Add<RowCell>("RowCell");
        templates.Elements().Add("Probe", [](eng::ElementContext& context) {
            Probe& probe = context.GetNode().AddComponent<Probe>();
            probe.Click = context.Handler("click");
            probe.Value = context.Handler<float>("value");
        });
        canvas = &eng::Scene::Instance().CreateRoot("canvas");
        canvas->AddComponent<eng::RectTransform>().SetSize({1080, 1920});
        canvas->SetLocalScale({0.01f, 0.01f, 1});
    }

    Node* Build(const std::string& name, const std::string& xml) {
        if (!Templates::Instance().AddText(name, xml)) return nullptr;
        return Templates::Instance().Build(name, *canvas);
    }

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
    EXPECT_TRUE(window->boundBeforeAwake);
    EXPECT_EQ(window->panel->Name(), "panel");
    ASSERT_NE(window->probe, nullptr);
    window->probe->Click();
    window->probe->Value(0.25f);
    EXPECT_EQ(window->clicks, 1);
    EXPECT_EQ(window->value, 0.25f);
    EXPECT_EQ(SizeOf(*root), (eng::Vec2{1080, 1920}));  // a window fills its layer
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TemplateTest, WhatDoesNotBindFailsWithFileAndLineAndBuildsNothing) {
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
        EXPECT_EQ(canvas->ChildCount(), 0u);
    }
    EXPECT_FALSE(Templates::Instance().AddText("Broken", "<Window>\n  <Panel>\n</Window>"));
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Assets/Templates/Broken.xml:3"), std::string::npos) << errors[0];
}

TEST_F(TemplateTest, StylesAndIncludesApply) {
    ASSERT_TRUE(Templates::Instance().AddText("Styles", R"(<Styles>
  <Style name="card" size="200 300"/>
  <Style name="wide" base="card" size="400 300" at="5 5"/>
</Styles>)"));
    ASSERT_TRUE(Templates::Instance().AddText("Cells/Row", R"(<Panel script="RowCell" size="500 80">
  <Panel bind="icon" size="60 60" anchor="left" at="10 0"/>
</Panel>)"));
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
    EXPECT_EQ(At(*window.rows[0]), (eng::Vec2{0, 100}));
    EXPECT_EQ(SizeOf(*window.rows[0]), (eng::Vec2{500, 80}));
    auto* cell = window.rows[0]->GetComponent<RowCell>();
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->icon, nullptr);  // binds inside the included cell go to the cell's own class
    EXPECT_EQ(At(*cell->icon), (eng::Vec2{-250 + 10, 0}));

    // A prefab builds a fresh copy with its own bindings each time.
    ASSERT_TRUE(window.rowPrefab.Valid());
    Node* first = window.rowPrefab.Instantiate(*root);
    Node* second = window.rowPrefab.Instantiate(*root, false);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(second->GetComponent<RowCell>()->icon->Parent(), second);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TemplateTest, RowColumnAndGridLayoutPlaceTheChildren) {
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
    EXPECT_EQ(At(*row.Child(0)), (eng::Vec2{-230, 155}));
    EXPECT_EQ(At(*row.Child(1)), (eng::Vec2{-70, 140}));
    EXPECT_EQ(At(*row.Child(2)), (eng::Vec2{65, 155}));

    Node& column = *root->Find("column");
    EXPECT_EQ(SizeOf(column).y, 90);
    EXPECT_EQ(At(*column.Child(0)), (eng::Vec2{0, 20}));
    EXPECT_EQ(At(*column.Child(1)), (eng::Vec2{0, -30}));

    Node& grid = *root->Find("grid");
    EXPECT_EQ(At(*grid.Child(0)), (eng::Vec2{-60, 60}));
    EXPECT_EQ(At(*grid.Child(1)), (eng::Vec2{60, 60}));
    EXPECT_EQ(At(*grid.Child(2)), (eng::Vec2{-60, -60}));
    EXPECT_EQ(At(*grid.Child(3)), (eng::Vec2{7, 7}));

    // Showing a hidden child re-lays the row out on the next frame.
    row.Child(3)->SetActive(true);
    engine->Step();
    EXPECT_EQ(At(*row.Child(0)).y, 180 - 25);
    EXPECT_NE(At(*row.Child(3)).x, 0);
}

TEST_F(TemplateTest, ClipsAreReadWithTheirEventsBound) {
    Node* root = Build("Clipped", R"(<Window script="TestWindow">
  <Panel bind="panel">
    <Panel name="icon"/>
    <Clip name="show" loop="false">
      <Track target="icon" property="scale"><Key t="0" v="0.5"/><Key t="0.3" v="1 1" ease="out"/></Track>
      <Track property="color"><Key t="0" v="#ff000080"/></Track>
      <Event t="0.4" call="OnClick"/>
    </Clip>
  </Panel>
</Window>)");
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(TakeErrors());
    auto* clips = root->Find("panel")->GetComponent<eng::ClipSet>();
    ASSERT_NE(clips, nullptr);
    auto clip = clips->Find("show");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length, 0.4f);
    ASSERT_EQ(clip->Tracks.size(), 2u);
    EXPECT_EQ(clip->Tracks[0].Property, eng::ClipProperty::Scale);
    EXPECT_EQ(clip->Tracks[0].Keys[1].Ease, "out");
    EXPECT_FLOAT_EQ(clip->Tracks[0].Keys[0].Value[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->Tracks[1].Keys[0].Value[3], 128 / 255.0f);
    ASSERT_EQ(clip->Events.size(), 1u);
    clip->Events[0].Call();
    EXPECT_EQ(root->GetComponent<TestWindow>()->clicks, 1);

    EXPECT_EQ(Build("BadClip", "<Window script=\"TestWindow\">\n<Panel><Clip name=\"x\">\n<Event t=\"0\" call=\"Nope\"/>\n</Clip></Panel></Window>"), nullptr);
    auto errors = TakeErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("BadClip.xml:3: clip event 'Nope'"), std::string::npos) << errors[0];
}

class TemplateFilesTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        previousRoot = eng::AssetPaths::Root();
        folder = std::filesystem::temp_directory_path() / ("templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Assets/Templates/Cells");
        eng::AssetPaths::SetRoot(folder);
    }
    void TearDown() override {
        eng::AssetPaths::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
        TemplateTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / "Assets/Templates" / (name + ".xml")) << text;
    }

    std::filesystem::path previousRoot, folder;
};

TEST_F(TemplateFilesTest, ATemplateCompletesOnALaterFrameNeverInsideTheRequest) {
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
        EXPECT_FALSE(done);
        ASSERT_TRUE(engine->RunUntil([&] { return done; }, 10));
        EXPECT_GT(Frame(), asked);
        ASSERT_NE(built, nullptr) << ::testing::PrintToString(TakeErrors());
        EXPECT_EQ(built->Parent(), canvas);
        EXPECT_EQ(SizeOf(*built->GetComponent<TestWindow>()->panel), (eng::Vec2{700, 700}));
        EXPECT_EQ(built->GetComponent<TestWindow>()->rows.size(), 1u);
    }

    bool done = false;
    Node* missing = canvas;
    Templates::Instantiate("Nowhere", *canvas, [&](Node* root) {
        missing = root;
        done = true;
    });
    EXPECT_FALSE(done);
    ASSERT_TRUE(engine->RunUntil([&] { return done; }, 10));
    EXPECT_EQ(missing, nullptr);
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Assets/Templates/Nowhere.xml"), std::string::npos) << errors[0];
}

}  // namespace
