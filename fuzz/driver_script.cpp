// Feeds arbitrary bytes to the driver script reader, line by line: every line either reads as a
// command within the script's bounds or is refused with a reason.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/driver/DriverScript.h"

namespace {

volatile size_t g_scriptSink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    DriverScript::Command command;
    size_t n = 0;
    while (std::getline(in, line)) {
        const std::string error = DriverScript::Parse(line, command);
        if (!error.empty()) {
            n += error.size();
            continue;
        }
        using Kind = DriverScript::Command::Kind;
        const bool timed = command.kind == Kind::Wait || command.kind == Kind::Until;
        if (timed && !(command.seconds >= 0 && command.seconds <= DriverScript::kMaxSeconds)) __builtin_trap();
        if (command.kind == Kind::Frames && !(command.count >= 0 && command.count <= DriverScript::kMaxFrames))
            __builtin_trap();
        n += command.subject.size() + command.text.size() + static_cast<size_t>(command.kind);
    }
    g_scriptSink = n;
    return 0;
}
