// The viewer's recent files: order, limit, the store between sessions, broken stores.
#include "app/recent_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

TEST(RecentFiles, MostRecentFirstFiveKeptAndReadBackInTheNextSession) {
    testTempDir dir;
    const std::string store = dir.file("velmora/recent");
    recentFiles recent(store);
    for (const char* name : {"a.obj", "b.ply", "c.stl", "d.off", "e.obj", "f.obj", "b.ply"})
        recent.add(dir.file(name));
    const std::vector<std::string> expected = {dir.file("b.ply"), dir.file("f.obj"),
                                               dir.file("e.obj"), dir.file("d.off"),
                                               dir.file("c.stl")};
    EXPECT_EQ(recent.files(), expected);
    EXPECT_EQ(recent.lastFolder(), dir.path().string());
    // A name with a line break cannot be stored and changes nothing.
    recent.add(dir.file("two\nlines.obj"));

    recentFiles next(store);
    next.load();
    EXPECT_EQ(next.files(), expected);
    EXPECT_EQ(next.lastFolder(), dir.path().string());
}

TEST(RecentFiles, BrokenOrUnreadableStoresAreIgnored) {
    testTempDir dir;
    const std::string garbage = dir.write("garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    recentFiles broken(garbage);
    broken.load();
    EXPECT_TRUE(broken.files().empty());

    // A folder where the file should be: unreadable and unwritable, never fatal.
    std::filesystem::create_directories(dir.file("folder"));
    recentFiles folder(dir.file("folder"));
    folder.load();
    folder.add(dir.file("a.obj"));
    EXPECT_EQ(folder.files().size(), 1u);
}

TEST(RecentFiles, AFifoOrAHugeStoreIsRefusedWithoutBlocking) {
    testTempDir dir;
    // Opening a FIFO for reading would wait for a writer for ever.
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    recentFiles fromFifo(fifo);
    testing::internal::CaptureStderr();
    fromFifo.load();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read"), std::string::npos);
    EXPECT_TRUE(fromFifo.files().empty());

    std::string huge;
    while (huge.size() < 100 * 1024)
        huge += "file /a/model.obj\n";
    recentFiles fromHuge(dir.write("huge", huge));
    testing::internal::CaptureStderr();
    fromHuge.load();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read"), std::string::npos);
    EXPECT_TRUE(fromHuge.files().empty());
}

// Two viewers saving at once: both saves succeed without a word on stderr, the file is always
// a whole list, and each side's entries are merged into the other's.
TEST(RecentFiles, ConcurrentSavesMergeAndNeverFail) {
    testTempDir dir;
    const std::string store = dir.file("velmora/recent");
    constexpr int kRounds = 200;
    const auto saveMany = [&](const std::string& prefix) {
        recentFiles recent(store);
        recent.load();
        for (int i = 0; i < kRounds; ++i)
            recent.add(dir.file(prefix + std::to_string(i % 3) + ".obj"));
    };
    testing::internal::CaptureStderr();
    std::thread first(saveMany, "a");
    std::thread second(saveMany, "b");
    first.join();
    second.join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    recentFiles after(store);
    testing::internal::CaptureStderr();
    after.load();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Five of the six names, the most recent first: both windows' files are there.
    const std::set<std::string> names(after.files().begin(), after.files().end());
    EXPECT_EQ(names.size(), 5u);
    int fromA = 0;
    int fromB = 0;
    for (const std::string& f : after.files())
        (f.find("/a") != std::string::npos ? fromA : fromB) += 1;
    EXPECT_GE(fromA, 2);
    EXPECT_GE(fromB, 2);
    // No temporary is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("velmora"))) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "recent" || name == "recent.lock") << name;
    }
}

TEST(RecentFiles, StoreFollowsXdgConfigHome) {
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = previous ? previous : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(recentFiles::defaultPath(), "/somewhere/config/velmora/recent");
    // A relative value is not a base directory: the home's .config is used instead.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", "/home/user", 1);
    EXPECT_EQ(recentFiles::defaultPath(), "/home/user/.config/velmora/recent");
    setenv("HOME", home.c_str(), 1);
    if (previous)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace

}  // namespace velmora
