/*
 * Checks the UtilTool helpers against fixed results: guarded calls, angles, digests, paths, node
 * trees, parsing and quitting. File tests work in the running engine's storage folder, and node
 * tests build a small tree in the current scene. Helpers that refuse bad input return a fallback
 * and log one error, so those cases check both the value and the count from TakeErrors, which also
 * empties the list for the next check.
 */
#include "shell/core/UtilTool.h"

#include "shell/config/Deployment.h"

#include "shell/core/CoreFixture.h"

#include <fstream>
#include <limits>

namespace game {
namespace {

class UtilToolTest : public testing::CoreTest {
protected:
    std::filesystem::path Folder() { return engine->GetStorage().Folder(); }
    // Binary mode keeps the bytes as given, which the digests depend on. The stream is a
    // temporary, so the file is flushed and closed when the statement ends.
    void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

TEST_F(UtilToolTest, SafeCallsAndAngles) {
    std::function<int(int, int)> add = [](int a, int b) { return a + b; };
    EXPECT_EQ(UtilTool::SafeExecute(add, 2, 3), 5);
    // Invoking an empty std::function would throw; SafeExecute skips the call and gives the result
    // type's zero value.
    EXPECT_EQ(UtilTool::SafeExecute(std::function<int(int, int)>{}, 2, 3), 0);
    int calls = 0;
    UtilTool::SafeExecute(std::function<void()>([&] { ++calls; }));
    UtilTool::SafeExecute(std::function<void()>{});
    EXPECT_EQ(calls, 1);

    // Whole turns are taken off until the angle lies in -180 to 180, both ends kept: 540 - 360 =
    // 180, -190 + 360 = 170, 725 - 720 = 5.
    EXPECT_EQ(UtilTool::WrapAngle(540), 180);
    EXPECT_EQ(UtilTool::WrapAngle(-190), 170);
    EXPECT_EQ(UtilTool::WrapAngle(-180), -180);
    EXPECT_EQ(UtilTool::WrapAngle(725), 5);
    // Neighbouring floats of this size lie far more than 360 apart, so taking one turn off gives
    // the same number back.
    const float huge = UtilTool::WrapAngle(1e30f);  // would never end by subtracting turns
    EXPECT_TRUE(huge >= -180 && huge <= 180);
    EXPECT_TRUE(std::isinf(UtilTool::WrapAngle(std::numeric_limits<float>::infinity())));
}

TEST_F(UtilToolTest, DigestsOfTextsAndFiles) {
    EXPECT_EQ(UtilTool::GetMD5String("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(UtilTool::HashAlgorithmByString("abc", "SHA1"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(UtilTool::GetMD5String("a\xE7\xAC\xA6", TextEncoding::Unicode), "06DEA06E62834D232F575AC280977E49");
    EXPECT_EQ(UtilTool::HashAlgorithmByString("abc", "NoSuchHash"), "");
    EXPECT_EQ(TakeErrors().size(), 1u);

    // Contents run on across files, in sorted order, through a buffer they overflow; missing ones drop out.
    const std::string first(5000, 'a'), second = "tail of the second file";
    const auto a = (Folder() / "a.bin").string(), b = (Folder() / "b.bin").string();
    Write(a, first);
    Write(b, second);
    const auto whole = eng::Md5(first + second);
    // The list is out of order and holds a missing path, yet the digest is that of a.bin followed
    // by b.bin.
    EXPECT_EQ(UtilTool::GetMD5(std::vector<std::string>{b, (Folder() / "missing").string(), a}), whole);
    EXPECT_EQ(UtilTool::GetMD5(std::vector<std::string>{b, a}), whole);
    EXPECT_EQ(UtilTool::GetMD5(a), eng::Md5(first));
    EXPECT_EQ(UtilTool::ToHEXString(std::vector<uint8_t>{0x0a, 0xff}), "0AFF");
}

TEST_F(UtilToolTest, Paths) {
    // Both kinds of slash become the chosen separator, doubled ones merge and empty parts vanish.
    // The leading slash of "/d" does not restart the path, as it would with std::filesystem.
    EXPECT_EQ(UtilTool::PathCombine('/', {"a\\b\\", "c/", "", "/d"}), "a/b/c/d");
    EXPECT_EQ(UtilTool::PathCombine('\\', {"a/b", "c"}), "a\\b\\c");
    EXPECT_EQ(UtilTool::PathCombine({}), "");
    EXPECT_EQ(UtilTool::GetParentPath("Assets/Configs/Card.json"), "Assets/Configs");
    // Both sides reduce to y/file before they are compared; the comparison itself minds upper and
    // lower case.
    EXPECT_TRUE(UtilTool::PathIsSame("x/../y/file", "./y/file"));
    EXPECT_FALSE(UtilTool::PathIsSame("y/File", "y/file"));
}

struct Marker : eng::Component {};
struct Origin : eng::Component {};

TEST_F(UtilToolTest, SceneObjects) {
    eng::Node& root = eng::Scene::Instance().CreateRoot("Root");
    eng::Node& child = UtilTool::CreateGameObject<Marker>(root, "Child");
    eng::Node& grand = UtilTool::CreateGameObject<Marker, Origin>(child, "Grand");
    eng::Node& hidden = UtilTool::CreateGameObject<Marker>(grand, "Hidden");
    // Inactive on purpose: the path, the search by name and the recursive layer change must still
    // reach it.
    hidden.SetActive(false);
    // The path leaves out the topmost node, which is why the root's own path is empty.
    EXPECT_EQ(UtilTool::GetTransformPath(hidden), "Child/Grand/Hidden");
    EXPECT_EQ(UtilTool::GetTransformPath(root), "");
    EXPECT_EQ(UtilTool::GetChildTransformByName(root, "Hidden"), &hidden);
    EXPECT_EQ(UtilTool::GetChildTransformByName(root, "Root"), &root);
    EXPECT_EQ(UtilTool::GetChildTransformByName(root, "None"), nullptr);

    // From an origin on the root: the nested origin's subtree is not entered.
    auto& origin = root.AddComponent<Origin>();
    // Grand carries an Origin as well as a Marker, so its own Marker is left out along with
    // Hidden's, and Child's alone remains.
    EXPECT_EQ(UtilTool::GetComponentsInChildrenUtilOrigin<Marker>(origin),
              std::vector<Marker*>{child.GetComponent<Marker>()});

    UtilTool::SetLayer(root, "UI", true);
    EXPECT_EQ(UtilTool::LayerOf(hidden), 5);
    // An unknown layer name leaves the node on layer 5 and logs one error.
    UtilTool::SetLayer(child, "NoSuchLayer", false);
    EXPECT_EQ(UtilTool::LayerOf(child), 5);
    EXPECT_EQ(TakeErrors().size(), 1u);

    eng::Node prefab("Coin");
    prefab.SetLocalPosition({3, 4, 0});
    prefab.SetLocalScale({2, 2, 2});
    prefab.AddChild("Shine");
    // The copy keeps the prefab's name and children but starts at position zero and scale one,
    // whatever the prefab had.
    eng::Node& copy = UtilTool::CreateGameObject(prefab, child);
    EXPECT_EQ(copy.Name(), "Coin");
    EXPECT_EQ(copy.Parent(), &child);
    EXPECT_EQ(copy.LocalPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(copy.LocalScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(copy.ChildCount(), 1u);

    UtilTool::SafeDestroy(&copy);
    UtilTool::SafeDestroy(nullptr);
    engine->RunFrames(1);
    EXPECT_EQ(UtilTool::GetChildTransformByName(root, "Coin"), nullptr);
}

TEST_F(UtilToolTest, FilesColoursEndPointsAndQuit) {
    const auto nested = Folder() / "made" / "here" / "note.txt";
    ASSERT_TRUE(UtilTool::WriteAllText(nested, "符石"));
    std::ifstream read(nested, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(read), {}), "符石");

    // The last two hex digits are alpha: 80 is 128, so 128 / 255.
    const eng::Color red{1, 0, 0, 128.f / 255};
    EXPECT_EQ(UtilTool::ToColor("#FF000080"), red);
    EXPECT_EQ(UtilTool::ToColor("#ff000080"), red);
    EXPECT_TRUE(TakeErrors().empty());
    // In turn: no hash sign, no alpha, a digit that is not hex, and two digits too many. Each
    // gives opaque white and one error quoting the text.
    for (const char* bad : {"FF000080", "#FF0000", "#GG000080", "#FF00008000"}) {
        EXPECT_EQ(UtilTool::ToColor(bad), (eng::Color{1, 1, 1, 1})) << bad;
        auto errors = TakeErrors();
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_EQ(errors[0], std::string("malformed colour: ") + bad);
    }

    EXPECT_EQ(UtilTool::ToIPEndPoint("127.0.0.1:8080"), (IPEndPoint{"127.0.0.1", 8080, false}));
    // The last colon separates the port, so "::1:80" splits into ::1 and 80; brackets round the
    // address are dropped.
    EXPECT_EQ(UtilTool::ToIPEndPoint("::1:80"), (IPEndPoint{"::1", 80, true}));
    EXPECT_EQ(UtilTool::ToIPEndPoint("[::1]:443"), (IPEndPoint{"::1", 443, true}));
    // A host name is not looked up, 70000 is beyond the largest port 65535, and the last two have
    // no port or one that is not a number.
    for (const char* bad : {"example.invalid:80", "1.2.3.4:70000", "1.2.3.4", "1.2.3.4:x"})
        EXPECT_FALSE(UtilTool::ToIPEndPoint(bad).has_value()) << bad;
    EXPECT_EQ(TakeErrors().size(), 4u);

    EXPECT_EQ(UtilTool::SessionSecrect(), "");
    Deployment::Instance().Load(R"({"SessionSecrect":"from_the_deployment"})");
    EXPECT_EQ(UtilTool::SessionSecrect(), "from_the_deployment");

    UtilTool::ExitApplication();
    EXPECT_TRUE(engine->GetHost().QuitRequested());
}

}  // namespace
}  // namespace game
