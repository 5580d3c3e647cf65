#pragma once

#include <filesystem>
#include <string>

/// The advertising id the desktop stand-in reports when none is configured: a random id made the
/// first time a data folder is used and kept in it, so that two installs tell their players apart
/// and one install keeps its identity from start to start.
class StandInDeviceId {
public:
    /// The file in the data folder that holds the id.
    static constexpr const char* kFileName = "DeviceId.txt";

    /// The id kept in `dataDir`; made and stored there when the folder has none, or when the file
    /// holds no well-formed id (logged). A folder that cannot be written still yields an id for
    /// this run (logged).
    static std::string LoadOrCreate(const std::filesystem::path& dataDir);
    /// True for an id in the form this class writes (lower-case 8-4-4-4-12 hexadecimal).
    static bool IsWellFormed(const std::string& id);
};
