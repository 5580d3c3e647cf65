#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <fstream>
#include <regex>
#include <sstream>

#include "player/IOTool.h"
#include "player/PlayerData.h"
#include "tests/player/SaveTestSupport.h"

namespace {

// Binary mode keeps the bytes as they are on disk, which the comparisons of damaged files rely on.
// A file that can't be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. The stream closes on return, so the content has reached the file before
// the next reader opens it.
void WriteAll(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: a signed char such as 0xff would be negative, and shifting it
    // would index before the digit table. As unsigned, 0x4f gives '4' and then 'f'.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The shell returns zero only when it finds the program, so the tests that need it can skip rather
// than fail on a machine without it.
bool HaveOpenssl() {
    return std::system("command -v openssl >/dev/null 2>&1") == 0;
}

// Runs a shell command; its standard output, or nothing when it fails.
std::optional<std::string> RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    // The exit status is known only once the pipe is closed, so output already collected is
    // dropped when the command fails. A command that succeeds silently still returns a value, an
    // empty string.
    if (pclose(pipe) != 0) return std::nullopt;
    return out;
}

// Fields not set here keep their defaults, which the serialisation test spells out, for example
// Day as 1 and PlayTime as 0. The date parts agree with installTime, 7 March 2026, a Saturday,
// hence installWeek 6.
PlayerData SampleRecord() {
    PlayerData data;
    data.UUID = "38400000-8cf0-11bd-b23e-10b96e44f2a9";
    data.UUIDHash = "-1234567";
    data.UserName = "Guest_4f2a9";
    data.AvatarIndex = 3;
    data.AllPropDic = {{ItemType::Cash, 12345}, {ItemType::Coin, 678}, {ItemType::Life, 1},
                       {ItemType::Wheel, 0},    {ItemType::Box, 2},    {ItemType::Card, 0}};
    data.installTime = "03/07/2026 09:05:02";
    data.F_Y = 2026;
    data.F_M = 3;
    data.F_D = 7;
    data.installWeek = 6;
    data.OnlineTimeStamp = 1772845502;
    data.OutlineTimeStamp = 1772845000;
    data.LargeCount_all = 4;
    data.isFristOpen = false;
    data.GameCount = 3;
    data.WinCount = 2;
    data.CupCount = 40;
    return data;
}

class SaveStoreTest : public SaveTestBase {
  protected:
    // The AES key and vector as the save key of the development settings defines them.
    std::string KeyHex() const { return Hex(RealKey()); }
    // The initialisation vector is the first 16 bytes of the key itself. It is therefore the same
    // for each save, and the random prefix in the plain text is what makes two files differ.
    std::string IvHex() const { return Hex(RealKey().substr(0, 16)); }
    std::string RealKey() const {
        return EncryptTool::FromBase64(Framework::BuildSettings::Instance().GetString("saveKey"))
            .value_or("");
    }
};

// Pins the exact text: no white space, fields in a fixed order, and wallet kinds written by name
// rather than number. Renaming or reordering a field changes this string.
TEST_F(SaveStoreTest, RecordSerialisesCompactInDeclarationOrder) {
    EXPECT_EQ(
        JsonUtil::SerializeObject(SampleRecord()),
        R"({"UUID":"38400000-8cf0-11bd-b23e-10b96e44f2a9","UUIDHash":"-1234567","UserName":"Guest_4f2a9",)"
        R"("AvatarIndex":3,"AllPropDic":{"Cash":12345,"Coin":678,"Life":1,"Wheel":0,"Box":2,"Card":0},)"
        R"("installTime":"03/07/2026 09:05:02","F_Y":2026,"F_M":3,"F_D":7,"installWeek":6,)"
        R"("OnlineTimeStamp":1772845502,"OutlineTimeStamp":1772845000,"curOutlineTime":0,"Day":1,)"
        R"("PlayTime":0,"LargeCount_today":0,"LargeCount_all":4,"getDollarCount":0,"openBoxCount":0,)"
        R"("openWheelCount":0,"isSkipTutorial":false,"isFristOpen":false,"isShowShareView":false,)"
        R"("GameCount":3,"WinCount":2,"CupCount":40})");
}

TEST_F(SaveStoreTest, SavedFileDecryptsWithTheOpensslCommandLine) {
    if (!HaveOpenssl()) GTEST_SKIP() << "no openssl command line here";
    const PlayerData record = SampleRecord();
    ASSERT_TRUE(DataStore::Write("PlayerData", record));
    const std::string file = ReadAll(SaveFile("PlayerData"));
    EXPECT_TRUE(std::regex_match(file, std::regex("[A-Za-z0-9+/]+={0,2}")))
        << "one line of Base64, nothing else";

    // Passing the key and vector as raw hex makes openssl skip password derivation and expect no
    // salt header. The -A option is needed because the Base64 is a single unbroken line.
    std::optional<std::string> plain =
        RunCommand("openssl enc -d -aes-256-cbc -base64 -A -K " + KeyHex() + " -iv " + IvHex() + " -in '" +
                   SaveFile("PlayerData").string() + "'");
    ASSERT_TRUE(plain);
    // The two substr calls below split the text at byte 16, and the second would throw if the text
    // were shorter than that.
    ASSERT_GE(plain->size(), 16u);
    // The plain text opens with 16 random lower-case letters or digits, and the JSON follows
    // directly without a separator.
    EXPECT_TRUE(std::regex_match(plain->substr(0, 16), std::regex("[a-z0-9]{16}")));
    EXPECT_EQ(plain->substr(16), JsonUtil::SerializeObject(record));
}

// The reverse direction: a file made outside the program must load, which shows that the reader
// drops the first 16 bytes whatever they hold. The non-ASCII name also checks that UTF-8 survives
// the trip.
TEST_F(SaveStoreTest, FileEncryptedByTheOpensslCommandLineLoads) {
    if (!HaveOpenssl()) GTEST_SKIP() << "no openssl command line here";
    PlayerData record = SampleRecord();
    record.UserName = "Zoë 玩家";
    const std::filesystem::path plainFile = root / "plain.txt";
    WriteAll(plainFile, "0123456789abcdef" + JsonUtil::SerializeObject(record));
    // No save has run yet in this test, and openssl does not create missing folders for its output
    // file.
    std::filesystem::create_directories(SaveDir());
    ASSERT_TRUE(RunCommand("openssl enc -aes-256-cbc -base64 -A -K " + KeyHex() + " -iv " + IvHex() +
                           " -in '" + plainFile.string() + "' -out '" + SaveFile("PlayerData").string() +
                           "'"));

    std::optional<PlayerData> loaded = DataStore::Read<PlayerData>("PlayerData");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, record);
}

TEST_F(SaveStoreTest, TwoSavesOfOneRecordDifferAndBothLoad) {
    const PlayerData record = SampleRecord();
    ASSERT_TRUE(DataStore::Write("PlayerData", record));
    const std::string first = ReadAll(SaveFile("PlayerData"));
    ASSERT_TRUE(DataStore::Write("PlayerData", record));
    const std::string second = ReadAll(SaveFile("PlayerData"));
    // Twenty Base64 characters hold 15 bytes, so the shorter comparison below stays inside the
    // first 16-byte cipher block. A difference there can come only from the prefix, since key,
    // vector and record are the same.
    EXPECT_NE(first, second);
    // Different prefixes change every block of the chain, the first one included.
    EXPECT_NE(first.substr(0, 20), second.substr(0, 20));
    EXPECT_EQ(EncryptTool::Decrypt(first), EncryptTool::Decrypt(second));
    EXPECT_EQ(DataStore::Read<PlayerData>("PlayerData"), record);
}

TEST_F(SaveStoreTest, CipherTextIsWholeBlocksWithAFullBlockOfPaddingOnABoundary) {
    // Prefix (16) + raw text: 16, 31, 32 and 33 bytes of plain text.
    const std::pair<size_t, size_t> cases[] = {{0, 32}, {15, 32}, {16, 48}, {17, 48}};
    // Padding always adds at least one byte. With 15 raw bytes the plain text is 31 long and one
    // byte fills it to 32, while 16 raw bytes give exactly 32 and need another whole block, 48 in
    // total.
    for (const auto& [rawLength, cipherLength] : cases) {
        std::optional<std::string> encrypted = EncryptTool::Encrypt(std::string(rawLength, 'x'));
        ASSERT_TRUE(encrypted);
        std::optional<std::string> cipher = EncryptTool::FromBase64(*encrypted);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), cipherLength) << "raw length " << rawLength;
        EXPECT_EQ(EncryptTool::Decrypt(*encrypted), std::string(rawLength, 'x'));
    }
}

TEST_F(SaveStoreTest, NeverSavedKeyGivesNoRecordAndNoLogLine) {
    // A missing file is the normal state of a first start, so it must not be reported or treated
    // like a damaged save.
    EXPECT_FALSE(DataStore::Read<PlayerData>("PlayerData"));
    EXPECT_FALSE(DataStore::IsFileExist("PlayerData"));
    EXPECT_TRUE(logs.empty());
}

TEST_F(SaveStoreTest, SaveLogNamesKeyAndTypeNotContent) {
    ASSERT_TRUE(DataStore::Write("PlayerData", SampleRecord()));
    EXPECT_TRUE(DataStore::IsFileExist("PlayerData"));
    ASSERT_EQ(CountLogs("Write Json is Done"), 1u);
    // Dereferencing the search result is valid only because the count just above has already
    // proved that one such line exists.
    const std::string& line = *std::find_if(logs.begin(), logs.end(), [](const std::string& l) {
        return l.find("Write Json is Done") != l.npos;
    });
    EXPECT_TRUE(std::regex_match(
        line,
        std::regex(
            R"(<color=#F5A9E1>\d\d:\d\d:\d\d\.\d\d\d Write Json is Done key:PlayerData value:PlayerData</color>)")))
        << line;
    // These are the first digits of the record's UUID, so finding them would mean that saved
    // content had leaked into the log.
    EXPECT_EQ(line.find("38400000"), std::string::npos);
}

TEST_F(SaveStoreTest, NullRecordIsIgnoredSilently) {
    // The pointer needs its record type so that Write can be chosen for it. A null record must
    // return false before any folder, file or log line is made.
    const PlayerData* none = nullptr;
    EXPECT_FALSE(DataStore::Write("PlayerData", none));
    EXPECT_FALSE(DataStore::IsFileExist("PlayerData"));
    EXPECT_TRUE(logs.empty());
}

TEST_F(SaveStoreTest, ReadingFillsTheFreshRecord) {
    // The file knows two wallet kinds, lacks most fields and has one the record does not.
    ASSERT_TRUE(DataStore::GetDataStore().Write(
        "PlayerData",
        R"({"UUID":"stored-id-12345","AllPropDic":{"Cash":5,"Coin":7},"Unknown":[1,2],"Day":9})"));
    // The fresh record supplies whatever the file lacks. F_Y stays 2026, Day becomes 9, the
    // unknown member is skipped, and the wallet is merged by kind, so Cash and Coin take 5 and 7
    // while the other four kinds stay present at 0.
    PlayerData fresh;
    fresh.AllPropDic = {{ItemType::Cash, 0},  {ItemType::Coin, 0}, {ItemType::Life, 0},
                        {ItemType::Wheel, 0}, {ItemType::Box, 0},  {ItemType::Card, 0}};
    fresh.F_Y = 2026;
    std::optional<PlayerData> loaded = DataStore::Read<PlayerData>("PlayerData", fresh);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->UUID, "stored-id-12345");
    EXPECT_EQ(loaded->Day, 9);
    EXPECT_EQ(loaded->F_Y, 2026);
    const std::map<ItemType, int32_t> wallet = {{ItemType::Cash, 5}, {ItemType::Coin, 7},
                                                {ItemType::Life, 0}, {ItemType::Wheel, 0},
                                                {ItemType::Box, 0},  {ItemType::Card, 0}};
    EXPECT_EQ(loaded->AllPropDic, wallet);
}

// One way to spoil a save. The function receives the content of a good file and returns the bytes
// to put in its place; it may ignore its input and build something new.
struct DamagedSave {
    const char* name;
    std::function<std::string(const std::string& goodFile)> make;
    bool jsonError;  // decrypts, but is no valid record
};

TEST_F(SaveStoreTest, DamagedSaveIsMovedAsideAndKept) {
    const std::string json = JsonUtil::SerializeObject(SampleRecord());
    // The cases fall into two groups: content that fails before any JSON is seen, and content that
    // decrypts properly but can't become a record. In the second group, 4294967296 is 2 to the
    // power of 32 and so does not fit a 32-bit count.
    const DamagedSave cases[] = {
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }, false},
        {"truncated on a block", [](const std::string& good) { return good.substr(0, good.size() - 24); },
         false},
        {"garbage", [](const std::string&) { return std::string("\x01\xff not base64 at all \n\n", 23); },
         false},
        {"empty", [](const std::string&) { return std::string(); }, false},
        {"foreign key",
         [&](const std::string&) {
             // The key is process-wide, so it is swapped just for this one encryption and restored
             // before the store reads the file. Otherwise the reader would hold the foreign key
             // too and the file would decrypt.
             EncryptTool::Reset(EncryptTool::ToBase64("another-key-of-32-ascii-chars!!!"));
             std::string other = EncryptTool::Encrypt(json).value();
             EncryptTool::Reset();
             return other;
         },
         false},
        {"not json", [](const std::string&) { return EncryptTool::Encrypt("{\"UUID\":").value(); }, true},
        {"wrong member type",
         [](const std::string&) { return EncryptTool::Encrypt(R"({"AvatarIndex":"x"})").value(); }, true},
        {"out of range",
         [](const std::string&) { return EncryptTool::Encrypt(R"({"CupCount":4294967296})").value(); }, true},
        {"array", [](const std::string&) { return EncryptTool::Encrypt("[1,2,3]").value(); }, true},
    };
    for (const DamagedSave& c : cases) {
        SCOPED_TRACE(c.name);
        // The file kept by the previous case would otherwise be counted in this one.
        std::filesystem::remove_all(SaveDir());
        ASSERT_TRUE(DataStore::Write("PlayerData", SampleRecord()));
        const std::string damaged = c.make(ReadAll(SaveFile("PlayerData")));
        WriteAll(SaveFile("PlayerData"), damaged);
        // Cleared after the good save, so the counts below cover only the messages of the failing
        // read.
        logs.clear();

        EXPECT_FALSE(DataStore::Read<PlayerData>("PlayerData"));
        EXPECT_FALSE(DataStore::IsFileExist("PlayerData"));
        const std::vector<std::string> files = SaveDirFiles();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(std::regex_match(files[0], std::regex(R"(PlayerData\.dat\.unreadable-\d{8}-\d{6})")))
            << files[0];
        // The kept copy must match byte for byte, since it is the only remaining trace of the
        // player's data.
        EXPECT_EQ(ReadAll(SaveDir() / files[0]), damaged);
        EXPECT_EQ(CountLogs("kept as " + files[0]), 1u);
        EXPECT_EQ(CountLogs("Json Deserialization exception:"), c.jsonError ? 1u : 0u);
        if (c.jsonError) {
            const auto it = std::find_if(logs.begin(), logs.end(), [](const std::string& l) {
                return l.find("Json Deserialization exception:") != l.npos;
            });
            EXPECT_TRUE(std::regex_search(
                *it, std::regex(R"(^\d\d:\d\d:\d\d\.\d\d\d Json Deserialization exception:\S)")));
        }
        // The next save starts afresh beside the kept file.
        ASSERT_TRUE(DataStore::Write("PlayerData", SampleRecord()));
        EXPECT_EQ(SaveDirFiles().size(), 2u);
    }
}

// The kept name carries a time stamp that is only as fine as a second, so two damaged saves in
// quick succession would collide. The second must get a different name instead of replacing the
// first.
TEST_F(SaveStoreTest, SecondDamagedSaveInTheSameSecondGetsItsOwnName) {
    for (int i = 0; i < 2; ++i) {
        std::filesystem::create_directories(SaveDir());
        WriteAll(SaveFile("PlayerData"), "garbage");
        EXPECT_FALSE(DataStore::Read<PlayerData>("PlayerData"));
    }
    EXPECT_EQ(SaveDirFiles().size(), 2u);
}

// A store whose process "dies" after the temporary file is flushed and before the rename.
class CrashBeforeRename : public DS_Android {
  public:
    using DS_Android::DS_Android;

  protected:
    // Reports success without moving anything, so the temporary file stays beside the untouched
    // old save.
    bool Commit(const std::filesystem::path&, const std::filesystem::path&) override { return true; }
};

TEST_F(SaveStoreTest, CrashBetweenWriteAndRenameLeavesTheOldSave) {
    PlayerData old = SampleRecord();
    ASSERT_TRUE(DataStore::Write("PlayerData", old));
    PlayerData changed = old;
    changed.CupCount = 999;
    DataStore::SetDataStore(std::make_unique<CrashBeforeRename>(root));
    DataStore::Write("PlayerData", changed);
    const std::vector<std::string> left = SaveDirFiles();
    EXPECT_EQ(std::count_if(left.begin(), left.end(),
                            [](const std::string& name) {
                                return name.starts_with("PlayerData.dat.") && name.ends_with(".tmp");
                            }),
              1)
        << "the flushed temporary file is left behind";

    DataStore::SetDataStore(std::make_unique<DS_Android>(root));
    EXPECT_EQ(DataStore::Read<PlayerData>("PlayerData"), old);
    ASSERT_TRUE(DataStore::Write("PlayerData", changed));
    EXPECT_EQ(DataStore::Read<PlayerData>("PlayerData"), changed);
    EXPECT_EQ(SaveDirFiles(), std::vector<std::string>{"PlayerData.dat"});
}

TEST_F(SaveStoreTest, RefusedWriteIsLoggedAndKeepsTheCallerGoing) {
    // A plain file where the save folder should be: neither folder nor file can be made.
    WriteAll(SaveDir(), "in the way");
    // The caller gets false and a log line instead of an exception, and the file in the way keeps
    // its content.
    EXPECT_FALSE(DataStore::Write("PlayerData", SampleRecord()));
    EXPECT_EQ(CountLogs("Save PlayerData.dat not written"), 1u);
    EXPECT_EQ(CountLogs("Write Json is Done"), 0u);
    EXPECT_EQ(ReadAll(SaveDir()), "in the way");
}

TEST_F(SaveStoreTest, WithoutAUsableKeyNothingIsWrittenAndNoSaveIsMoved) {
    ASSERT_TRUE(DataStore::Write("PlayerData", SampleRecord()));
    const std::string good = ReadAll(SaveFile("PlayerData"));
    for (const char* badKey : {"", "c2hvcnQ=", "bm90IGJhc2U2NCE#"}) {
        SCOPED_TRACE(badKey);
        EncryptTool::Reset(std::string(badKey));
        logs.clear();
        EXPECT_FALSE(DataStore::Write("PlayerData", SampleRecord()));
        EXPECT_FALSE(DataStore::Read<PlayerData>("PlayerData"));
        // An unusable key says nothing about the file, so the save must stay under its own name.
        // Moving it aside as damaged would lose good progress over a configuration mistake.
        EXPECT_EQ(ReadAll(SaveFile("PlayerData")), good);
        EXPECT_EQ(SaveDirFiles(), std::vector<std::string>{"PlayerData.dat"});
        // The log must not reveal the key. An empty search text would be found in any line, so the
        // empty key is replaced by a control character that log lines don't contain.
        for (const std::string& line : logs)
            EXPECT_EQ(line.find(badKey[0] ? badKey : "\x01"), std::string::npos);
    }
    EncryptTool::Reset();
    EXPECT_EQ(DataStore::Read<PlayerData>("PlayerData"), SampleRecord());
}

TEST_F(SaveStoreTest, PrefixIsDrawnFromTheBaseAlphabet) {
    // A fixed seed makes the draw repeatable. Over 4000 characters each letter of the alphabet has
    // to turn up, and the last check makes sure nothing outside it does.
    std::mt19937 generator(7);
    const std::string s = EncryptTool::RandomStringGenerator::GetRandomStringByLength(4000, generator);
    ASSERT_EQ(s.size(), 4000u);
    for (char c : EncryptTool::RandomStringGenerator::baseStr) EXPECT_NE(s.find(c), std::string::npos) << c;
    EXPECT_EQ(s.find_first_not_of(EncryptTool::RandomStringGenerator::baseStr), std::string::npos);
}

}  // namespace

namespace {

// A save that exists but cannot be read is not damaged: it stays where it is, untouched, and the
// record is not written over it for the rest of the session. Only the content's own faults move a
// file aside. /proc/self/mem fails every read at offset 0 with an I/O error, even for root.
TEST_F(SaveStoreTest, UnreadableSaveIsLeftInPlaceAndNotOverwritten) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a read error", [](const std::filesystem::path& file) {
             std::filesystem::create_symlink("/proc/self/mem", file);
         }},
        {"a folder", [](const std::filesystem::path& file) {
             std::filesystem::create_directories(file);
             std::ofstream(file / "inside.txt") << "kept";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(SaveDir());
        std::filesystem::create_directories(SaveDir());
        DataStore::SetDataStore(std::make_unique<DS_Android>(root));
        c.make(SaveFile("PlayerData"));
        logs.clear();

        EXPECT_FALSE(DataStore::Read<PlayerData>("PlayerData"));
        EXPECT_EQ(CountLogs("Save PlayerData.dat cannot be read ("), 1u);
        EXPECT_EQ(DataStore::GetDataStore().UnreadableKeys(), std::set<std::string>{"PlayerData"});
        EXPECT_FALSE(DataStore::Write("PlayerData", SampleRecord()));
        EXPECT_FALSE(DataStore::Write("PlayerData", SampleRecord()));
        EXPECT_EQ(CountLogs("Save PlayerData.dat not written: the file that could not be read is kept"), 1u)
            << "said once, not at every save";
        EXPECT_EQ(SaveDirFiles(), std::vector<std::string>{"PlayerData.dat"}) << "nothing moved aside";
        EXPECT_TRUE(DataStore::Write("SeaSonData", SampleRecord())) << "other keys are saved as usual";
    }
    EXPECT_EQ(IOTool::ReadFile(SaveFile("PlayerData") / "inside.txt"), "kept");
}

// Each write has a temporary file of its own; one left by a process that has ended goes at the
// first write, one of a process that still runs stays.
TEST_F(SaveStoreTest, TemporaryFilesAreUniqueAndStaleOnesAreRemoved) {
    const std::filesystem::path file = SaveFile("PlayerData");
    const std::filesystem::path a = IOTool::TempPathFor(file), b = IOTool::TempPathFor(file);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.parent_path(), SaveDir());
    EXPECT_TRUE(a.filename().string().starts_with("PlayerData.dat."));

    std::filesystem::create_directories(SaveDir());
    const std::string dead = "PlayerData.dat.2147483646-1.tmp";  // above any pid the kernel hands out
    const std::string running = "PlayerData.dat.1-7.tmp";        // init never ends
    for (const std::string& name : {dead, running, std::string("notes.tmp")}) std::ofstream(SaveDir() / name) << "x";
    DataStore::SetDataStore(std::make_unique<DS_Android>(root));
    ASSERT_TRUE(DataStore::Write("PlayerData", SampleRecord()));
    EXPECT_EQ(SaveDirFiles(), (std::vector<std::string>{"PlayerData.dat", running, "notes.tmp"}));
}

}  // namespace

namespace {

// With background writes the caller only hands the text over; reads, Flush and the store's end wait
// for the writer, and a file still waiting gets only its newest text.
TEST_F(SaveStoreTest, BackgroundWritesReachTheDiskInOrder) {
    PlayerData record = SampleRecord();
    {
        auto store = std::make_unique<DS_Android>(root);
        store->SetBackgroundWrites(true);
        DataStore::SetDataStore(std::move(store));
        for (int i = 1; i <= 200; ++i) {
            record.CupCount = i;
            ASSERT_TRUE(DataStore::Write("PlayerData", record));
            ASSERT_TRUE(DataStore::Write("SeaSonData", record));
        }
        EXPECT_EQ(DataStore::Read<PlayerData>("PlayerData"), record) << "a read sees the last write";
        record.CupCount = 201;
        ASSERT_TRUE(DataStore::Write("PlayerData", record));
        DataStore::SetDataStore(nullptr);  // the end of the store writes what waits
    }
    DataStore::SetDataStore(std::make_unique<DS_Android>(root));
    EXPECT_EQ(DataStore::Read<PlayerData>("PlayerData"), record);
    EXPECT_EQ(DataStore::Read<PlayerData>("SeaSonData")->CupCount, 200);
    EXPECT_EQ(SaveDirFiles(), (std::vector<std::string>{"PlayerData.dat", "SeaSonData.dat"}));
}

// A write that fails on the writer thread was reported as handed over; the run must still learn of
// it, and a later write that reaches the disk clears it.
TEST_F(SaveStoreTest, BackgroundWriteFailuresAreReported) {
    auto store = std::make_unique<DS_Android>(root);
    store->SetBackgroundWrites(true);
    DataStore::SetDataStore(std::move(store));
    DataStore::ForgetWriteResults();
    // A folder that is not empty stands where the save goes, so the rename over it fails.
    std::filesystem::create_directories(SaveDir() / "PlayerData.dat" / "inside");
    ASSERT_TRUE(DataStore::Write("PlayerData", SampleRecord()));
    EXPECT_EQ(DataStore::UnsavedKeys(), (std::vector<std::string>{"PlayerData"}));
    std::filesystem::remove_all(SaveDir() / "PlayerData.dat");
    ASSERT_TRUE(DataStore::Write("PlayerData", SampleRecord()));
    EXPECT_TRUE(DataStore::UnsavedKeys().empty());
    DataStore::SetDataStore(nullptr);
}

}  // namespace
