/*
 * Checks when and in what order asset loads call back, and what happens when they fail, are
 * cancelled or lose their scope. The tests fill an in-memory source, ask the shared loader for
 * addresses and then step the engine, since results arrive on a later frame and never during the
 * request. The source can delay, reorder or fail reads, which makes the timing repeatable. The
 * callback form stays silent on failure, while awaited loads get an empty result. The last test
 * uses a real folder instead of memory.
 */
#include "engine/assets/AssetLoader.h"
#include "engine/tasks/Scope.h"
#include "support/HeadlessEngine.h"

#include <fstream>

namespace {

class AssetLoaderTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // The loader is shared, so every test starts by giving it a memory source. The pointer is
        // kept to fill and tune that source; the last test replaces the source and does not use
        // the pointer.
        store = &eng::AssetLoader::Instance().UseMemory();
    }

    /// Requests text and records the frame and the order in which it arrived.
    void Request(const std::string& address) {
        eng::AssetLoader::Instance().LoadText(address, [this, address](std::shared_ptr<const std::string> text) {
            // The text can be dereferenced without a check because failed loads do not call back.
            arrivals.push_back(address + "=" + *text);
            arrivalFrames.push_back(Frame());
        });
    }

    eng::MemorySource* store = nullptr;
    std::vector<std::string> arrivals;
    std::vector<uint64_t> arrivalFrames;
};

TEST_F(AssetLoaderTest, ALoadFromMemoryCompletesOnALaterFrameAndCachedOnesToo) {
    store->Put("Assets/a.txt", "alpha");
    engine->Step();
    const uint64_t requested = Frame();
    Request("Assets/a.txt");
    EXPECT_TRUE(arrivals.empty()) << "never inside the request";
    engine->Step();
    ASSERT_EQ(arrivals, std::vector<std::string>{"Assets/a.txt=alpha"});
    EXPECT_EQ(arrivalFrames[0], requested + 1);

    Request("Assets/a.txt");  // now cached: still not inside the request, and not read again
    EXPECT_EQ(arrivals.size(), 1u);
    engine->Step();
    EXPECT_EQ(arrivals.size(), 2u);
    // The count stays at 1, so the second answer came from the cache even though it too waited a
    // frame.
    EXPECT_EQ(store->ReadCount("Assets/a.txt"), 1);

    // Releasing drops the cached text, so the next request has to read the source again.
    eng::AssetLoader::Instance().Release("Assets/a.txt");
    EXPECT_FALSE(eng::AssetLoader::Instance().IsCached("Assets/a.txt"));
    Request("Assets/a.txt");
    engine->Step();
    EXPECT_EQ(store->ReadCount("Assets/a.txt"), 2);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(AssetLoaderTest, FailuresAreLoggedAndNotCalledBack) {
    store->Put("Assets/broken.txt", "data");
    store->SetFailing("Assets/broken.txt", true);
    // The first byte opens a two-byte UTF-8 sequence and the second cannot continue one, so the
    // read succeeds but the text is refused.
    store->Put("Assets/binary.txt", std::string_view("\xC3\x28", 2));
    bool called = false;
    for (const char* address : {"Assets/missing.txt", "Assets/broken.txt", "Assets/binary.txt"})
        eng::AssetLoader::Instance().LoadText(address, [&](auto) { called = true; });
    eng::AssetLoader::Instance().LoadText("Assets/missing.txt", {});  // no callback at all is fine too
    engine->RunFrames(3);
    EXPECT_FALSE(called);
    const auto errors = TakeErrors();
    // Four failed requests give four errors: the missing address was asked for twice and is
    // reported both times.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("Assets/missing.txt"), std::string::npos);
    EXPECT_NE(errors[1].find("Assets/broken.txt"), std::string::npos);
    EXPECT_NE(errors[2].find("UTF-8"), std::string::npos);
    EXPECT_FALSE(eng::AssetLoader::Instance().IsCached("Assets/broken.txt"));
}

TEST_F(AssetLoaderTest, CompletionOrderAndLatencyCanBeInjected) {
    for (const char* name : {"a", "b", "c", "d"}) store->Put(name, name);

    store->SetOrder(eng::MemorySource::Order::Reverse);
    for (const char* name : {"a", "b", "c"}) Request(name);
    engine->Step();
    EXPECT_EQ(arrivals, (std::vector<std::string>{"c=c", "b=b", "a=a"}));

    arrivals.clear();
    arrivalFrames.clear();
    // Without this the texts would come from the cache and the new delays would not be tested.
    eng::AssetLoader::Instance().ClearCache();
    store->SetOrder(eng::MemorySource::Order::Request);
    // A delay set for one address wins over the general one, even when the general one is set
    // later: a arrives after 5 frames, b and c after 2.
    store->SetLatencyFrames("a", 5);
    store->SetLatencyFrames(2);
    const uint64_t start = Frame();
    for (const char* name : {"a", "b", "c"}) Request(name);
    engine->RunFrames(6);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"b=b", "c=c", "a=a"}));
    EXPECT_EQ(arrivalFrames, (std::vector<uint64_t>{start + 2, start + 2, start + 5}));

    arrivals.clear();
    arrivalFrames.clear();
    eng::AssetLoader::Instance().ClearCache();
    // The delay of a has to be reset by name, since the general setting below would not replace
    // its 5 frames.
    store->SetLatencyFrames("a", 1);
    store->SetLatencyFrames(1);
    store->SetOrder(eng::MemorySource::Order::Shuffled, 7);
    for (const char* name : {"a", "b", "c", "d"}) Request(name);
    engine->Step();
    // The shuffled order itself is not checked, only that each of the four arrives once in a
    // single step.
    auto sorted = arrivals;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a=a", "b=b", "c=c", "d=d"}));
}

TEST_F(AssetLoaderTest, CancelledLoadsDoNotCallBack) {
    store->Put("x", "x");
    bool called = false;
    eng::Pending load = eng::AssetLoader::Instance().LoadText("x", [&](auto) { called = true; });
    EXPECT_EQ(eng::AssetLoader::Instance().InFlight(), 1u);
    // Cancelling comes before any frame has run, so the load is still under way and its callback
    // must never be made.
    load.Cancel();
    engine->RunFrames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(eng::AssetLoader::Instance().InFlight(), 0u);
}

// Awaits three loads one after another, each starting when the one before has finished. A failed
// load yields a null pointer, noted as "(none)". The task writes through the pointer after
// suspending, so the vector must outlive it.
eng::Task<> LoadTwo(std::vector<std::string>* out) {
    auto first = co_await eng::LoadText("one");
    out->push_back(first ? *first : "(none)");
    auto second = co_await eng::LoadText("absent");
    out->push_back(second ? *second : "(none)");
    auto raw = co_await eng::LoadBytes("one");
    out->push_back(std::to_string(raw ? raw->size() : 0));
}

TEST_F(AssetLoaderTest, TasksAwaitLoadsAndSeeFailuresAsNoAsset) {
    store->Put("one", "\xEF\xBB\xBFuno");  // the byte-order mark is not part of the text
    std::vector<std::string> seen;
    eng::Spawn(LoadTwo(&seen));
    EXPECT_TRUE(seen.empty());
    engine->RunFrames(3);
    // The raw load keeps the three bytes of the byte-order mark, so it counts 3 + 3 = 6, while the
    // text load gives just "uno".
    EXPECT_EQ(seen, (std::vector<std::string>{"uno", "(none)", "6"}));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(AssetLoaderTest, AnEndedScopeTakesItsLoadBack) {
    store->Put("one", "uno");
    std::vector<std::string> seen;
    {
        eng::Scope scope("window");
        scope.Start(LoadTwo(&seen));
        // One load is already in flight, so Start runs the task up to its first await straight
        // away.
        EXPECT_EQ(eng::AssetLoader::Instance().InFlight(), 1u);
    }
    // The count is back at 0 before any frame has run: leaving the block ends the scope, which
    // cancels the waiting load along with its task.
    EXPECT_EQ(eng::AssetLoader::Instance().InFlight(), 0u);
    engine->RunFrames(3);
    EXPECT_TRUE(seen.empty());
}

TEST_F(AssetLoaderTest, TheDirectorySourceReadsBelowItsRootAndStaysThere) {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const auto root = std::filesystem::temp_directory_path() / fmt::format("assets-{}", ::getpid());
    std::filesystem::create_directories(root / "Configs");
    std::ofstream(root / "Configs/Card.json") << "{}";
    eng::AssetLoader::Instance().SetSource(std::make_unique<eng::DirectorySource>(root));
    std::vector<std::string> got;
    // One address that exists, one that climbs out of the root and one that is missing; only the
    // first may call back.
    for (const char* address : {"Configs/Card.json", "../outside.json", "Configs/None.json"})
        eng::AssetLoader::Instance().LoadText(address, [&](auto text) { got.push_back(*text); });
    engine->Step();
    EXPECT_EQ(got, std::vector<std::string>{"{}"});
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2u);
    // The climbing address is refused with an error of its own, not reported as a missing file.
    EXPECT_NE(errors[0].find("leaves the asset folder"), std::string::npos);
    std::filesystem::remove_all(root);
}

}  // namespace
