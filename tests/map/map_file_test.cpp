// A map's file is opened before the game: a name that cannot be written says why.
#include "map/map_file.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(MapFile, ANameThatCannotBeWrittenSaysWhy)
{
    const std::string directory = ::testing::TempDir() + "pelmora_" + std::to_string(getpid()) + "_folder.png";
    mkdir(directory.c_str(), 0755);
    struct Case { std::string path, reason; } cases[] = {
        {::testing::TempDir() + "no-such-folder/map.png", "No such file or directory"},
        {directory, "Is a directory"},
        {::testing::TempDir() + "map.jpg", "a map's name ends in .png or .svg"},
        {::testing::TempDir() + "map", "a map's name ends in .png or .svg"},
    };
    for (const Case& c : cases) {
        MapFile file;
        EXPECT_FALSE(file.open(c.path)) << c.path;
        EXPECT_EQ(file.error(), c.reason) << c.path;
        EXPECT_FALSE(file.isOpen());
    }
    rmdir(directory.c_str());
}

}  // namespace
}  // namespace pelmora
