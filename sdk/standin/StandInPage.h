#pragma once

#include <cstdint>
#include <string>

/// An interactive advert page the stand-in SDK offers in place of an advert.
struct StandInPage {
    std::string url;
    int32_t mode = 2;
    int32_t times = 1;
};
