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
#include "shell/GameEnter.h"
#include "shell/UIBase.h"
#include "shell/UIManager.h"

namespace {

constexpr double kDefaultTimeout = 10;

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
    return {s.substr(0, blank), Trim(s.substr(blank + 1))};
}

bool ParseNumber(std::string_view text, double& out) {
    text = Trim(text);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

/// A count or an index: a whole number from 0 that fits an int.
bool ParseCount(std::string_view text, int& out) {
    double value = 0;
    if (!ParseNumber(text, value) || value < 0 || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

/// "<path> = <text>" into its two sides.
bool SplitAssignment(std::string_view s, std::string_view& path, std::string_view& text) {
    const size_t eq = s.find(" = ");
    if (eq == std::string_view::npos) return false;
    path = Trim(s.substr(0, eq));
    text = s.substr(eq + 3);
    return !path.empty();
}

bool IsScreenShown(const std::string& name) {
    Framework::UIManager& ui = Framework::UIManager::Instance();
    const Framework::UIBase* screen = nullptr;
    if (ui.IsShown(name)) {
        screen = ui.GetUIBase(name);
    } else {
        const std::vector<Framework::UIBase*> queue = ui.PopupQueue();
        if (!queue.empty() && queue.front() && queue.front()->uiName == name) screen = queue.front();
    }
    return screen && screen->GetGameObject()->ActiveInHierarchy() && !screen->isOpening;
}

class Runner {
public:
    Runner(Driver& driver, std::ostream& out) : _driver(driver), _out(out) {}

    /// Empty on success, else the reason.
    std::string RunLine(std::string_view line, bool& ran) {
        ran = false;
        line = Trim(line);
        if (line.empty() || line.front() == '#') return {};
        ran = true;
        auto [command, rest] = Head(line);
        if (command == "wait") {
            double seconds = 0;
            if (!ParseNumber(rest, seconds) || seconds < 0) return "wait needs a number of seconds";
            _driver.Wait(seconds);
            return {};
        }
        if (command == "frames") {
            int count = 0;
            if (!ParseCount(rest, count)) return "frames needs a count";
            _driver.Frames(count);
            return {};
        }
        if (command == "tap") {
            if (rest.empty()) return "tap needs a node path";
            if (!_driver.Tap(rest)) return _driver.LastError();
            _out << "tapped " << rest << "\n";
            return {};
        }
        if (command == "tapif") {
            // Taps only when the node can take the tap: for pop-ups that come up on some launches
            // only, and buttons that something else covers for a while. Neither is a failure here.
            if (rest.empty()) return "tapif needs a node path";
            if (!_driver.IsTappable(rest)) return {};
            if (!_driver.Tap(rest)) return _driver.LastError();
            _out << "tapped " << rest << "\n";
            return {};
        }
        if (command == "screenshot") {
            if (rest.empty()) return "screenshot needs a file name";
            auto file = _driver.Screenshot(std::string(rest));
            if (!file) return _driver.LastError();
            _out << "screenshot " << file->string() << "\n";
            return {};
        }
        if (command == "read") {
            auto text = _driver.ReadText(rest);
            if (!text) return _driver.LastError();
            _out << rest << " = " << *text << "\n";
            return {};
        }
        if (command == "expect") {
            std::string_view path, want;
            if (!SplitAssignment(rest, path, want)) return "expect needs <node path> = <text>";
            auto text = _driver.ReadText(path);
            if (!text) return _driver.LastError();
            if (*text != want)
                return std::string(path) + " shows \"" + *text + "\", not \"" + std::string(want) + "\"";
            return {};
        }
        if (command == "until") return Until(rest);
        if (command == "focus") {
            if (rest == "lost")
                _driver.SendFocus(false);
            else if (rest == "gained")
                _driver.SendFocus(true);
            else
                return "focus takes lost or gained";
            return {};
        }
        if (command == "back") {
            _driver.PressBack();
            return {};
        }
        if (command == "pause" || command == "resume") {
            _driver.SendPause(command == "pause");
            return {};
        }
        if (command == "echo") {
            _out << rest << "\n";
            return {};
        }
        return "unknown command " + std::string(command);
    }

private:
    std::string Until(std::string_view rest) {
        double timeout = kDefaultTimeout;
        const size_t within = rest.rfind(" within ");
        if (within != std::string_view::npos) {
            if (!ParseNumber(rest.substr(within + 8), timeout) || timeout < 0)
                return "within needs a number of seconds";
            rest = Trim(rest.substr(0, within));
        }
        std::function<bool()> condition;
        auto [kind, arg] = Head(rest);
        const std::string argument(arg);
        if (kind == "boot-done") {
            condition = [] {
                const GameEnter* boot = GameEnter::TryGetInstance();
                return boot && boot->IsGameEnterDone();
            };
        } else if (kind == "scene") {
            int index = 0;
            if (!ParseCount(arg, index)) return "scene needs a build index";
            condition = [index] { return engine::SceneManager::Instance().GetActiveSceneIndex() == index; };
        } else if (kind == "shown") {
            if (argument.empty()) return "shown needs a screen name";
            condition = [argument] { return IsScreenShown(argument); };
        } else if (kind == "active") {
            if (argument.empty()) return "active needs a node path";
            condition = [this, argument] { return _driver.Find(argument) != nullptr; };
        } else if (kind == "text") {
            std::string_view path, want;
            if (!SplitAssignment(arg, path, want)) return "text needs <node path> = <text>";
            condition = [this, p = std::string(path), w = std::string(want)] {
                auto text = _driver.ReadText(p);
                return text && *text == w;
            };
        } else {
            return "unknown condition " + std::string(kind);
        }
        if (!_driver.RunUntil(condition, timeout)) {
            return "\"" + std::string(rest) + "\" did not happen within " + std::to_string(timeout) + " s";
        }
        return {};
    }

    Driver& _driver;
    std::ostream& _out;
};

}  // namespace

DriverScript::Result DriverScript::Run(Driver& driver, std::istream& in, std::ostream& out) {
    Result result;
    if (!driver.IsLaunched()) {
        result.ok = false;
        result.error = "the game is not running";
        return result;
    }
    Runner runner(driver, out);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        bool ran = false;
        std::string error = runner.RunLine(line, ran);
        if (ran) ++result.commandsRun;
        if (!error.empty()) {
            result.ok = false;
            result.failedLine = number;
            result.error = std::move(error);
            out << "line " << number << ": " << result.error << "\n";
            break;
        }
    }
    return result;
}

DriverScript::Result DriverScript::RunFile(Driver& driver, const std::filesystem::path& file,
                                           std::ostream& out) {
    std::ifstream in(file);
    if (!in) {
        Result result;
        result.ok = false;
        result.error = "cannot read the script " + file.string();
        out << result.error << "\n";
        return result;
    }
    return Run(driver, in, out);
}
