#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "SdkTestSupport.h"
#include "sdk/SdkBridgeSetup.h"
#include "sdk/standin/StandInDeviceId.h"

namespace {

namespace fs = std::filesystem;

class StandInDeviceIdTest : public SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        root = fs::temp_directory_path() / ("quadrace_device_id_" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override {
        fs::remove_all(root);
        SdkWorld::TearDown();
    }
    static std::string FileText(const fs::path& file) {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        return line;
    }
    fs::path root;
};

TEST_F(StandInDeviceIdTest, EachDataFolderGetsItsOwnIdAndKeepsIt) {
    std::set<std::string> ids;
    for (const char* install : {"a", "b", "c"}) {
        const std::string id = StandInDeviceId::LoadOrCreate(root / install);
        EXPECT_TRUE(StandInDeviceId::IsWellFormed(id)) << id;
        EXPECT_EQ(FileText(root / install / StandInDeviceId::kFileName), id);
        EXPECT_EQ(StandInDeviceId::LoadOrCreate(root / install), id) << "the next start reads the same id";
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 3u);
}

TEST_F(StandInDeviceIdTest, ADamagedIdFileGetsAFreshWellFormedId) {
    for (const char* damaged : {"", "not an id", "00000000-0000-0000-0000-000000000000",
                                "38400000-8CF0-11BD-B23E-10B96E40000D"}) {
        SCOPED_TRACE(damaged);
        fs::create_directories(root);
        std::ofstream(root / StandInDeviceId::kFileName) << damaged << '\n';
        const std::string id = StandInDeviceId::LoadOrCreate(root);
        EXPECT_TRUE(StandInDeviceId::IsWellFormed(id)) << id;
        EXPECT_EQ(FileText(root / StandInDeviceId::kFileName), id);
    }
}

TEST_F(StandInDeviceIdTest, TheStandInReportsTheFoldersIdUnlessAnIdIsGiven) {
    // The development settings name no advertising id, so the data folder's own is used.
    ASSERT_FALSE(Framework::BuildSettings::Instance().Has("sdk.standIn.gaid"));
    engine::Platform::SetPersistentDataPath((root / "install").string());
    SdkBridgeSetup::Install({});
    const std::string id = KelmorAndroid::Instance().GetGaid();
    EXPECT_EQ(id, FileText(root / "install" / StandInDeviceId::kFileName));

    KelmorAndroid::ResetInstance();
    const std::vector<std::string> args = {"--sdk-gaid=38400000-8cf0-11bd-b23e-10b96e40000d"};
    SdkBridgeSetup::Install(args);
    EXPECT_EQ(KelmorAndroid::Instance().GetGaid(), "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_EQ(FileText(root / "install" / StandInDeviceId::kFileName), id) << "a given id leaves the file alone";
}

}  // namespace
