/*
 * Exercises the file and JSON helpers against real files in the test's own root folder. Outcomes
 * are checked twice where the helpers log: once on disk or in the return value, and once by
 * counting log messages, whose Chinese wording is therefore part of what the tests pin down. The
 * JSON test also points the global asset root at that folder for a while.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetSystem.h"
#include "player/IOTool.h"
#include "player/JsonUtil.h"
#include "player/PlayerData.h"
#include "tests/player/SaveTestSupport.h"

namespace {

namespace fs = std::filesystem;

class FileToolsTest : public SaveTestBase {
  protected:
    // Parent folders are made first because opening an output stream does not create them.
    void Touch(const fs::path& file, const std::string& text = "x") {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(FileToolsTest, FolderChores) {
    const fs::path dir = root / "a" / "b";
    // The result says whether the folder was there before the call, so the call that creates it
    // returns false and the second returns true without logging again.
    EXPECT_FALSE(IOTool::CheckAndCreateFloder(dir));
    EXPECT_TRUE(IOTool::PathExists(dir));
    EXPECT_TRUE(IOTool::CheckAndCreateFloder(dir));
    EXPECT_EQ(CountLogs("路径文件不存在，自动创建该路径文件. Path:" + dir.string()), 1u);

    Touch(dir / "one.txt");
    Touch(dir / "two.txt");
    Touch(dir / "sub" / "three.txt");
    // With a name, just that file goes; without one, the files directly in the folder go and
    // subfolders keep theirs.
    IOTool::DeleteFolderFiles(dir, "one.txt");
    EXPECT_FALSE(IOTool::FileExists(dir / "one.txt"));
    EXPECT_TRUE(IOTool::FileExists(dir / "two.txt"));
    EXPECT_EQ(CountLogs("删除成功 " + dir.string() + "/one.txt"), 1u);
    IOTool::DeleteFolderFiles(dir);
    EXPECT_FALSE(IOTool::FileExists(dir / "two.txt"));
    EXPECT_TRUE(IOTool::FileExists(dir / "sub" / "three.txt"));

    IOTool::DeleteDirectory(dir);
    EXPECT_FALSE(IOTool::PathExists(dir));
    // Three messages contain this text: the ones for one.txt and two.txt, which start with the
    // same path, and the one for the folder itself. The nested three.txt gets none.
    EXPECT_EQ(CountLogs("删除成功 " + dir.string()), 3u);
    IOTool::DeleteDirectory(dir);
    EXPECT_EQ(CountLogs("删除失败，未找到以下路径" + dir.string()), 1u);
    IOTool::DeleteFolderFiles(dir);
}

TEST_F(FileToolsTest, AtomicWriteReplacesTheWholeFile) {
    const fs::path file = root / "f.txt";
    ASSERT_TRUE(IOTool::WriteFileAtomic(file, "a much longer first content"));
    ASSERT_TRUE(IOTool::WriteFileAtomic(file, "short"));
    EXPECT_EQ(IOTool::ReadFile(file), "short");
    EXPECT_FALSE(IOTool::FileExists(IOTool::TempPathFor(file)));
    // "short" has 5 bytes, one over the limit of 4, and the read then gives no value instead of a
    // cut-off text.
    EXPECT_FALSE(IOTool::ReadFile(file, 4));
}

TEST_F(FileToolsTest, JsonFromAssetsAndFiles) {
    const fs::path savedRoot = engine::AssetSystem::Get().Root();
    engine::AssetSystem::Get().SetRoot(root);
    Touch(root / "Assets" / "ui.json",
          R"({"UIHomeView":"Assets/Home.prefab","Layer":3,"Flag":true,"Bad":[1]})");
    const std::map<std::string, std::string> dictionary =
        JsonUtil::ReadJsonFileToDictionary("Assets/ui.json");
    // Scalars arrive as text, so 3 becomes "3" and true becomes "true". The array under "Bad" is
    // left out and logged, without losing the other entries.
    const std::map<std::string, std::string> expected = {
        {"UIHomeView", "Assets/Home.prefab"}, {"Layer", "3"}, {"Flag", "true"}};
    EXPECT_EQ(dictionary, expected);
    EXPECT_EQ(CountLogs("\"Bad\""), 1u);

    EXPECT_FALSE(JsonUtil::ReadJsonFileToDeserializeObject<PlayerData>("Assets/missing.json"));
    EXPECT_EQ(CountLogs("json串为空 请检查 jsonPath:Assets/missing.json"), 1u);
    // The root is shared by the whole process, so it is put back before later tests load assets.
    // The checks above are EXPECTs, which let a failing run still get here.
    engine::AssetSystem::Get().SetRoot(savedRoot);

    PlayerData record;
    record.UserName = "Ana";
    ASSERT_TRUE(JsonUtil::WriteJsonToFile(root / "plain.json", record));
    EXPECT_EQ(JsonUtil::Editor_ReadJsonFileByPath<PlayerData>(root / "plain.json"), record);
    EXPECT_FALSE(JsonUtil::Editor_ReadJsonFileByPath<PlayerData>(root / "nope.json"));
    EXPECT_EQ(CountLogs("读取的json文件不存在 path:" + (root / "nope.json").string()), 1u);
}

}  // namespace
