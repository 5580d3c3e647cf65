#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

class Driver;

/// Runs driver commands, one a line; "#" starts a comment. The commands:
///   wait <seconds>                 frames <count>
///   tap <node path>                screenshot <file>
///   tapif <node path>  (taps only when the node is on screen and nothing covers it)
///   read <node path>               expect <node path> = <text>
///   until <condition> [within <seconds>]   (10 s unless given)
///   focus lost|gained              pause | resume
///   back  (the back key: Escape, or a phone's back button)
///   echo <text>
/// Conditions: "boot-done", "scene <build index>", "shown <screen name>", "active <node path>",
/// "text <node path> = <text>". The run stops at the first failing line.
class DriverScript {
public:
    struct Result {
        bool ok = true;
        /// The 1-based line that failed, 0 when none did.
        int failedLine = 0;
        std::string error;
        int commandsRun = 0;
    };

    /// Runs the lines of `in` on a launched driver; reports to `out` as it goes.
    static Result Run(Driver& driver, std::istream& in, std::ostream& out);
    /// The same for a file; a file that cannot be read fails at line 0.
    static Result RunFile(Driver& driver, const std::filesystem::path& file, std::ostream& out);
};
