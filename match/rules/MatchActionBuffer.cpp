/*
 * Gives emitters a writable spare action once the buffer is full.
 */
#include "match/rules/MatchActionBuffer.h"

#include "shell/MyLog.h"

MatchAction& MatchActionBuffer::Overflow() {
    Framework::MyLog::LogError("match actions overflow: an action was dropped");
    return _spare;
}
