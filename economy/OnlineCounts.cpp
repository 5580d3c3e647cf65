/*
 * Draws two random player counts from ranges picked by the local hour and formats a count for
 * display.
 */
#include "economy/OnlineCounts.h"

#include "engine/Platform.h"
#include "shell/TimeUtil.h"

bool OnlineCounts::IsDay(int localHour) {
    return localHour >= 7 && localHour <= 22;
}

OnlineCounts OnlineCounts::Draw(int localHour, engine::Random& random) {
    OnlineCounts counts;
    if (IsDay(localHour)) {
        // By day classic stays below quick, at most 29,999 against at least 40,000; at night the
        // ranges overlap, so classic can exceed quick.
        counts.classic = random.Range(10000, 30000);
        counts.quick = random.Range(40000, 90000);
    } else {
        counts.classic = random.Range(3000, 9000);
        counts.quick = random.Range(5000, 15000);
    }
    return counts;
}

OnlineCounts OnlineCounts::DrawNow(engine::Random& random) {
    return Draw(Framework::TimeUtil::GetLocalTime().hour, random);
}

std::string OnlineCounts::PlayersText(int32_t count) {
    return "Players: " + engine::Platform::FormatNumber(count, "N0");
}
