#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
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
///   type <node path> <text>  (taps the text field, then types the rest of the line into it)
///   echo <text>
/// Conditions: "boot-done", "scene <build index>", "shown <screen name>", "active <node path>",
/// "text <node path> = <text>". The run stops at the first failing line; a script that runs no
/// command fails as well. Waits and timeouts take at most kMaxSeconds of game time, frame counts
/// at most kMaxFrames, so no line can keep the run going for good.
class DriverScript {
public:
    static constexpr double kMaxSeconds = 3600;
    static constexpr int kMaxFrames = 1'000'000;

    /// One line, read but not run.
    struct Command {
        enum class Kind { None, Wait, Frames, Tap, TapIf, Screenshot, Read, Expect, Until, Focus, Back, Pause, Echo, Type };
        enum class Condition { BootDone, Scene, Shown, Active, Text };
        /// None for a blank line or a comment.
        Kind kind = Kind::None;
        /// wait's seconds, until's timeout.
        double seconds = 0;
        /// frames' count, until scene's build index.
        int count = 0;
        /// The node path, file name, screen name or echoed text.
        std::string subject;
        /// The text expect and until text want.
        std::string text;
        Condition condition = Condition::BootDone;
        /// focus gained, pause (as against focus lost, resume).
        bool on = false;
    };
    /// Reads one line into `command`; empty on success, else what is wrong with it.
    static std::string Parse(std::string_view line, Command& command);

    struct Result {
        bool ok = true;
        /// The 1-based line that failed, 0 when none did.
        int failedLine = 0;
        std::string error;
        int commandsRun = 0;
    };

    /// Runs the lines of `in` on a launched driver; reports to `out` as it goes.
    static Result Run(Driver& driver, std::istream& in, std::ostream& out);
    /// The same for a file; a file that cannot be read (or a folder) fails at line 0.
    static Result RunFile(Driver& driver, const std::filesystem::path& file, std::ostream& out);
};
