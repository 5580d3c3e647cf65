#pragma once

#include "app/sim/SimCommandLine.h"

/// quadrace-sim --game: plays matches through the whole game headless and prints per-match and total
/// figures; returns the process exit code.
int RunGameSimulation(const SimCommandLine& commandLine);
