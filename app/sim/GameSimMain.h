#pragma once

/// True when the command line asks for the whole-game mode ("--game").
bool WantsGameSimulation(int argc, char** argv);
/// quadrace-sim --game: plays matches through the whole game headless and prints per-match and total
/// figures; returns the process exit code.
int RunGameSimulation(int argc, char** argv);
