// The viewer's recent files: order, limit, the store between sessions, broken stores.
#include "app/recent_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/test_temp_dir.h"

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
