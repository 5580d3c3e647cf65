#pragma once

#include <any>
#include <string>

#include "tests/support/DriverFixture.h"

/// The game booted to the home screen through the headless driver, on a pinned wall clock (UTC+2)
/// with a fresh data folder; screenshots go below the build's test folder.
class AroundFixture : public testsupport::DriverFixture {
protected:
    AroundFixture();

    /// Shows a screen and runs until it has finished opening.
    void Open(const std::string& name, std::any data = {});
};
