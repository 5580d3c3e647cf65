// quadrace-sim: plays matches with every seat machine-played through the match rules and prints
// per-seat statistics and the throughput; with --game it plays the whole game headless instead, and
// with --game --report it writes an economy report of many whole-game matches.

#include <cstdio>

#include "app/sim/GameReport.h"
#include "app/sim/GameSimMain.h"
#include "app/sim/RulesSim.h"
#include "app/sim/SimCommandLine.h"

int main(int argc, char** argv) {
    SimCommandLine o;
    switch (ParseSimCommandLine(argc, argv, o)) {
        case SimParse::Help:
            PrintSimUsage(stdout);
            return 0;
        case SimParse::Error:
            std::fprintf(stderr, "quadrace-sim: --help lists the options\n");
            return 2;
        case SimParse::Run:
            break;
    }
    if (o.game && o.workerCareer >= 0) return RunGameReportWorker(o);
    if (o.game && !o.reportDir.empty()) return RunGameReport(o, argv[0]);
    if (o.game) return RunGameSimulation(o);
    return RunRulesSimulation(o);
}
