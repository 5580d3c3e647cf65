#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/DataFolderLock.h"

namespace {

namespace fs = std::filesystem;

// One holder at a time, whoever asks (a lock taken again through another descriptor of the same
// process conflicts just as another process's would); released when the holder goes.
TEST(DataFolderLockTest, OneHolderAtATime) {
    const fs::path dir = fs::temp_directory_path() / ("quadrace-lock-" + std::to_string(::getpid())) / "data";
    fs::remove_all(dir.parent_path());
    std::string error;
    {
        std::optional<engine::DataFolderLock> first = engine::DataFolderLock::Acquire(dir, error);
        ASSERT_TRUE(first) << error;
        EXPECT_TRUE(fs::exists(dir / engine::DataFolderLock::kFileName)) << "the folder is made when missing";
        EXPECT_FALSE(engine::DataFolderLock::Acquire(dir, error));
        EXPECT_EQ(error, "the game is already running on the data folder " + dir.string());

        engine::DataFolderLock moved = std::move(*first);
        first.reset();
        EXPECT_FALSE(engine::DataFolderLock::Acquire(dir, error)) << "a moved lock is still held";
    }
    EXPECT_TRUE(engine::DataFolderLock::Acquire(dir, error)) << error;
    fs::remove_all(dir.parent_path());
}

}  // namespace
