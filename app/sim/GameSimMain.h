#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/sim/SimCommandLine.h"

/// quadrace-sim --game: plays matches through the whole game headless and prints per-match and total
/// figures; returns the process exit code.
int RunGameSimulation(const SimCommandLine& commandLine);

/// The data folder of a whole-game run: the one named, or a fresh temporary folder that is removed
/// again when this goes (whatever the run left in it).
class SimDataFolder {
public:
    explicit SimDataFolder(const std::string& named);
    ~SimDataFolder();
    SimDataFolder(const SimDataFolder&) = delete;
    SimDataFolder& operator=(const SimDataFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    /// Why the folder cannot hold saves (it cannot be made, or a file cannot be written in it).
    const std::optional<std::string>& Problem() const { return _problem; }

private:
    std::filesystem::path _path;
    bool _temporary = false;
    std::optional<std::string> _problem;
};

/// Why the run saved nothing, if it did not: the player record's save file must have been written
/// since `since` (the game saves it after each match and when it quits).
std::optional<std::string> SimSaveProblem(const std::filesystem::path& dataDir,
                                          std::filesystem::file_time_type since);
