#include "app/driver/DriverScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include "app/driver/Driver.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "boot/GameEnter.h"
#include "shell/UIBase.h"
#include "shell/UIManager.h"

namespace {

constexpr double kDefaultTimeout = 10;

// The carriage return is trimmed as well, so a script with Windows line endings reads the same.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

/// Splits "word rest" at the first blank.
std::pair<std::string_view, std::string_view> Head(std::string_view s) {
    s = Trim(s);
    const size_t blank = s.find_first_of(" \t");
    if (blank == std::string_view::npos) return {s, {}};
    // The rest keeps its inner blanks, so "echo two words" gives "echo" and "two words".
    return {s.substr(0, blank), Trim(s.substr(blank + 1))};
}

bool ParseNumber(std::string_view text, double& out) {
    text = Trim(text);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text has to be used up, so "5s" is refused, and the isfinite test refuses "inf"
    // and "nan", which from_chars accepts. An empty text fails too. The output may have been
    // written even when the result is false.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

/// Game seconds from 0 up to DriverScript::kMaxSeconds.
bool ParseSeconds(std::string_view text, double& out) {
    return ParseNumber(text, out) && out >= 0 && out <= DriverScript::kMaxSeconds;
}

/// A count or an index: a whole number from 0 up to `max`.
bool ParseCount(std::string_view text, int& out, int max = std::numeric_limits<int>::max()) {
    double value = 0;
    if (!ParseNumber(text, value) || value < 0 || value > max) return false;
    out = static_cast<int>(value);
    return true;
}

/// "<path> = <text>" into its two sides.
bool SplitAssignment(std::string_view s, std::string_view& path, std::string_view& text) {
    // The first " = " separates the sides, so "A/Label = x = y" gives the path "A/Label" and the
    // text "x = y". Only the path is trimmed; further blanks in front of the text belong to it.
    const size_t eq = s.find(" = ");
    if (eq == std::string_view::npos) return false;
    path = Trim(s.substr(0, eq));
    text = s.substr(eq + 3);
    return !path.empty();
}

const std::string kSecondsLimit = " (at most " + std::to_string(static_cast<int>(DriverScript::kMaxSeconds)) + ")";

std::string ParseUntil(std::string_view rest, DriverScript::Command& c) {
    using Condition = DriverScript::Command::Condition;
    c.seconds = kDefaultTimeout;
    const size_t within = rest.rfind(" within ");
    if (within != std::string_view::npos) {
        if (!ParseSeconds(rest.substr(within + 8), c.seconds)) return "within needs a number of seconds" + kSecondsLimit;
        rest = Trim(rest.substr(0, within));
    }
    // The condition as written, for the report when it does not happen.
    c.subject = std::string(rest);
    auto [kind, arg] = Head(rest);
    if (kind == "boot-done") {
        c.condition = Condition::BootDone;
    } else if (kind == "scene") {
        c.condition = Condition::Scene;
        if (!ParseCount(arg, c.count)) return "scene needs a build index";
    } else if (kind == "shown") {
        c.condition = Condition::Shown;
        if (arg.empty()) return "shown needs a screen name";
        c.text = std::string(arg);
    } else if (kind == "active") {
        c.condition = Condition::Active;
        if (arg.empty()) return "active needs a node path";
        c.text = std::string(arg);
    } else if (kind == "text") {
        c.condition = Condition::Text;
        std::string_view path, want;
        if (!SplitAssignment(arg, path, want)) return "text needs <node path> = <text>";
        // The node path, a line break (no line holds one), then the wanted text.
        c.text = std::string(path) + '\n' + std::string(want);
    } else {
        return "unknown condition " + std::string(kind);
    }
    return {};
}

bool IsScreenShown(const std::string& name) {
    Framework::UIManager& ui = Framework::UIManager::Instance();
    const Framework::UIBase* screen = nullptr;
    if (ui.IsShown(name)) {
        screen = ui.GetUIBase(name);
    } else {
        // A screen that IsShown does not report still counts when it heads the pop-up queue; one
        // further back does not.
        const std::vector<Framework::UIBase*> queue = ui.PopupQueue();
        if (!queue.empty() && queue.front() && queue.front()->uiName == name) screen = queue.front();
    }
    // A screen that is still opening does not count, so a script waiting for it goes on only once
    // the opening is over.
    return screen && screen->GetGameObject()->ActiveInHierarchy() && !screen->isOpening;
}

class Runner {
public:
    using Command = DriverScript::Command;
    using Kind = Command::Kind;

    Runner(Driver& driver, std::ostream& out) : _driver(driver), _out(out) {}

    /// Empty on success, else the reason.
    std::string Run(const Command& c) {
        switch (c.kind) {
            case Kind::None:
                return {};
            case Kind::Wait:
                _driver.Wait(c.seconds);
                return {};
            case Kind::Frames:
                _driver.Frames(c.count);
                return {};
            case Kind::TapIf:
                // Taps only when the node can take the tap: for pop-ups that come up on some launches
                // only, and buttons that something else covers for a while. Neither is a failure here.
                if (!_driver.IsTappable(c.subject)) return {};
                [[fallthrough]];
            case Kind::Tap:
                if (!_driver.Tap(c.subject)) return _driver.LastError();
                _out << "tapped " << c.subject << "\n";
                return {};
            case Kind::Screenshot: {
                auto file = _driver.Screenshot(c.subject);
                if (!file) return _driver.LastError();
                _out << "screenshot " << file->string() << "\n";
                return {};
            }
            case Kind::Read: {
                auto text = _driver.ReadText(c.subject);
                if (!text) return _driver.LastError();
                _out << c.subject << " = " << *text << "\n";
                return {};
            }
            case Kind::Expect: {
                auto text = _driver.ReadText(c.subject);
                if (!text) return _driver.LastError();
                if (*text != c.text) return c.subject + " shows \"" + *text + "\", not \"" + c.text + "\"";
                return {};
            }
            case Kind::Until:
                if (!_driver.RunUntil(Condition(c), c.seconds)) {
                    return "\"" + c.subject + "\" did not happen within " + std::to_string(c.seconds) + " s";
                }
                return {};
            case Kind::Focus:
                _driver.SendFocus(c.on);
                return {};
            case Kind::Back:
                _driver.PressBack();
                return {};
            case Kind::Type:
                if (!_driver.Type(c.subject, c.text)) return _driver.LastError();
                _out << "typed into " << c.subject << "\n";
                return {};
            case Kind::Pause:
                _driver.SendPause(c.on);
                return {};
            case Kind::Echo:
                _out << c.subject << "\n";
                return {};
        }
        return {};
    }

private:
    std::function<bool()> Condition(const Command& c) {
        using C = Command::Condition;
        switch (c.condition) {
            case C::BootDone:
                return [] {
                    const GameEnter* boot = GameEnter::TryGetInstance();
                    return boot && boot->IsGameEnterDone();
                };
            case C::Scene:
                return [index = c.count] { return engine::SceneManager::Instance().GetActiveSceneIndex() == index; };
            case C::Shown:
                return [name = c.text] { return IsScreenShown(name); };
            case C::Active:
                return [this, path = c.text] { return _driver.Find(path) != nullptr; };
            case C::Text: {
                const size_t split = c.text.find('\n');
                return [this, path = c.text.substr(0, split), want = c.text.substr(split + 1)] {
                    auto text = _driver.ReadText(path);
                    return text && *text == want;
                };
            }
        }
        return [] { return false; };
    }

    Driver& _driver;
    std::ostream& _out;
};

}  // namespace

std::string DriverScript::Parse(std::string_view line, Command& c) {
    c = Command{};
    line = Trim(line);
    if (line.empty() || line.front() == '#') return {};
    auto [command, rest] = Head(line);
    using Kind = Command::Kind;
    if (command == "wait") {
        c.kind = Kind::Wait;
        if (!ParseSeconds(rest, c.seconds)) return "wait needs a number of seconds" + kSecondsLimit;
        return {};
    }
    if (command == "frames") {
        c.kind = Kind::Frames;
        if (!ParseCount(rest, c.count, kMaxFrames))
            return "frames needs a count (at most " + std::to_string(kMaxFrames) + ")";
        return {};
    }
    c.subject = std::string(rest);
    if (command == "tap" || command == "tapif") {
        c.kind = command == "tap" ? Kind::Tap : Kind::TapIf;
        if (rest.empty()) return std::string(command) + " needs a node path";
        return {};
    }
    if (command == "screenshot") {
        c.kind = Kind::Screenshot;
        if (rest.empty()) return "screenshot needs a file name";
        return {};
    }
    if (command == "read") {
        c.kind = Kind::Read;
        return {};
    }
    if (command == "expect") {
        c.kind = Kind::Expect;
        std::string_view path, want;
        if (!SplitAssignment(rest, path, want)) return "expect needs <node path> = <text>";
        c.subject = std::string(path);
        c.text = std::string(want);
        return {};
    }
    if (command == "until") {
        c.kind = Kind::Until;
        return ParseUntil(rest, c);
    }
    if (command == "focus") {
        c.kind = Kind::Focus;
        if (rest != "lost" && rest != "gained") return "focus takes lost or gained";
        c.on = rest == "gained";
        return {};
    }
    if (command == "type") {
        c.kind = Kind::Type;
        auto [path, text] = Head(rest);
        if (path.empty() || text.empty()) return "type needs <node path> <text>";
        c.subject = std::string(path);
        c.text = std::string(text);
        return {};
    }
    if (command == "back") {
        c.kind = Kind::Back;
        return {};
    }
    if (command == "pause" || command == "resume") {
        c.kind = Kind::Pause;
        c.on = command == "pause";
        return {};
    }
    if (command == "echo") {
        c.kind = Kind::Echo;
        return {};
    }
    c.kind = Kind::None;
    return "unknown command " + std::string(command);
}

DriverScript::Result DriverScript::Run(Driver& driver, std::istream& in, std::ostream& out) {
    Result result;
    if (!driver.IsLaunched()) {
        result.ok = false;
        result.error = "the game is not running";
        return result;
    }
    Runner runner(driver, out);
    std::string line;
    Command command;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string error = Parse(line, command);
        if (error.empty()) error = runner.Run(command);
        if (command.kind != Command::Kind::None || !error.empty()) ++result.commandsRun;
        if (!error.empty()) {
            result.ok = false;
            result.failedLine = number;
            result.error = std::move(error);
            out << "line " << number << ": " << result.error << "\n";
            return result;
        }
    }
    if (result.commandsRun == 0) {
        // An empty script, or one of comments only, is a mistake: it tests nothing.
        result.ok = false;
        result.error = "the script holds no command";
        out << result.error << "\n";
    }
    return result;
}

DriverScript::Result DriverScript::RunFile(Driver& driver, const std::filesystem::path& file,
                                           std::ostream& out) {
    std::error_code ec;
    const bool isFile = std::filesystem::is_regular_file(file, ec);
    std::ifstream in;
    if (isFile) in.open(file);
    if (!in.is_open()) {
        Result result;
        result.ok = false;
        result.error = "cannot read the script " + file.string() +
                       (std::filesystem::is_directory(file, ec) ? ": it is a folder" : "");
        out << result.error << "\n";
        return result;
    }
    return Run(driver, in, out);
}
