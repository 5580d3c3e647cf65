#include <cstdio>

#include "shell/MyLog.h"

int main() {
    Framework::MyLog::Log("Quadrace: engine starting");
    std::puts("Quadrace: the game's screens are not built yet.");
    return 0;
}
