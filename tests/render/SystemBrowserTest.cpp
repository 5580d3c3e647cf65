/*
 * Checks a table of addresses: web and mail schemes pass, while other schemes, a bare scheme,
 * blanks, quotes and line breaks are refused.
 */
#include <gtest/gtest.h>

#include "engine/backend/SystemBrowser.h"

using engine::SystemBrowser;

TEST(SystemBrowser, PassesOnlyPlainWebAddresses) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},   {"HTTP://example.com", true},
        {"mailto:help@example.com", true},       {"https://", false},
        {"file:///etc/passwd", false},           {"javascript:alert(1)", false},
        {"https://example.com/a b", false},      {"https://example.com/\";rm -rf ~", false},
        {"https://example.com/\n--help", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemBrowser::IsAllowed(c.url), c.allowed) << c.url;
    // Opening is tried with a refused address, so the test asks for no page.
    EXPECT_FALSE(SystemBrowser::OpenURL("file:///etc/passwd"));
}
