#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadSimFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SimRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs the simulator with `args` (and `environment` before it), capturing what it prints.
SimRun RunSim(const std::filesystem::path& scratch, const std::string& args,
              const std::string& environment = "") {
    const std::filesystem::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    const std::string command = environment + " '" + std::string(QUADRACE_SIM_EXE) + "' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    SimRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadSimFile(out);
    run.err = ReadSimFile(err);
    return run;
}

class SimProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch =
            std::filesystem::temp_directory_path() / ("quadrace-sim-process-" + std::to_string(::getpid()));
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    std::filesystem::path scratch;
};

TEST_F(SimProcessTest, HelpAndBadOptionsExitAsTheySay) {
    const SimRun help = RunSim(scratch, "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: quadrace-sim"), std::string::npos);
    EXPECT_TRUE(help.err.empty());

    const SimRun huge = RunSim(scratch, "--matches 99999999999999999999999");
    EXPECT_EQ(huge.exitCode, 2);
    EXPECT_NE(huge.err.find("out of range"), std::string::npos) << huge.err;
    EXPECT_EQ(huge.out.find("matches/s"), std::string::npos) << "it must not run";

    const SimRun hugeReport =
        RunSim(scratch, "--game --matches 99999999999 --report '" + (scratch / "r").string() + "'");
    EXPECT_EQ(hugeReport.exitCode, 2);
    EXPECT_NE(hugeReport.err.find("at most"), std::string::npos) << hugeReport.err;
    EXPECT_FALSE(std::filesystem::exists(scratch / "r"));
}

// A run that can save nothing fails, whether the data folder cannot be made or the saves inside it
// cannot be written; and a run without a data folder leaves no temporary folder behind.
TEST_F(SimProcessTest, FailsWhenNothingIsSavedAndCleansUpItsTemporaryFolder) {
    const std::filesystem::path file = scratch / "a-file";
    std::ofstream(file) << "not a folder";
    const SimRun unmade = RunSim(scratch, "--game --matches 1 --data-dir '" + file.string() + "'");
    EXPECT_EQ(unmade.exitCode, 1);
    EXPECT_NE(unmade.err.find("cannot be made"), std::string::npos) << unmade.err;

    const std::filesystem::path blocked = scratch / "blocked";
    std::filesystem::create_directories(blocked);
    std::ofstream(blocked / "Saving") << "the save folder's name taken by a file";
    const SimRun unsaved = RunSim(
        scratch, "--game --matches 1 --mode Computer_Rush --players 2 --data-dir '" + blocked.string() + "'");
    EXPECT_EQ(unsaved.exitCode, 1);
    EXPECT_NE(unsaved.err.find("not saved"), std::string::npos) << unsaved.err;

    const std::filesystem::path tmp = scratch / "tmp";
    std::filesystem::create_directories(tmp);
    const SimRun plain = RunSim(scratch, "--game --matches 1 --mode Computer_Rush --players 2",
                                "TMPDIR='" + tmp.string() + "'");
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_NE(plain.out.find("matches 1 of 1"), std::string::npos) << plain.out;
    EXPECT_TRUE(std::filesystem::is_empty(tmp))
        << "left behind: " << std::filesystem::directory_iterator(tmp)->path();
}

// The report's careers run in worker processes; the files are the same whatever their number.
TEST_F(SimProcessTest, ReportIsTheSameForAnyNumberOfWorkers) {
    const std::string args =
        "--game --matches 3 --career-matches 2 --mode Computer_Rush,Online_Quick --players 2 --seed 5 "
        "--report ";
    const SimRun one = RunSim(scratch, args + "'" + (scratch / "one").string() + "' --jobs 1");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const SimRun three = RunSim(scratch, args + "'" + (scratch / "three").string() + "' --jobs 3");
    ASSERT_EQ(three.exitCode, 0) << three.err;
    const auto read = ReadSimFile;
    for (const char* name : {"report.csv", "summary.json", "report.html"}) {
        SCOPED_TRACE(name);
        const std::string a = read(scratch / "one" / name);
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, read(scratch / "three" / name));
    }
    // Three matches of each mode: a career of two and a career of one.
    const std::string csv = read(scratch / "one" / "report.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7);
    EXPECT_NE(csv.find("\nOnline_Quick,1,1,"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(scratch / "one" / "workers")) << "the workers' folders are removed";
}

}  // namespace
