#pragma once

#include "engine/Debug.h"
#include "tests/support/DriverFixture.h"

/// A whole game run through the headless driver, with a pinned wall clock (UTC+2), a fresh data
/// folder (screenshots go into it) and the console's lines collected.
class GameFlow : public testsupport::DriverFixture {
protected:
    GameFlow() : DriverFixture("e2e") {}
};
