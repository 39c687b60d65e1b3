/*
 * Feeds a table of addresses to the service URL check and compares its verdict with the expected
 * one. The check answers with a refusal text, and an empty text means the address may be used.
 */
#include "platform/services/service_url.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceUrl, PlainHttpOnlyReachesThisMachine) {
    struct Row {
        const char* url;
        bool usable;
    };
    const Row rows[] = {
        {"http://127.0.0.1:8787", true},
        {"http://127.3.4.5:1/zibbet/", true},
        {"http://localhost:8787", true},
        {"http://[::1]:8787", true},
        {"https://games.example.org", true},
        {"https://games.example.org/zibbet", true},
        {"http://games.example.org", false},
        {"http://128.0.0.1", false},
        {"http://localhost.example.org", false},
        // the host is the part after the user name
        {"http://127.0.0.1@games.example.org", false},
        {"http://[::ffff:8.8.8.8]", false},
        {"ftp://127.0.0.1", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1:8787", false},
        {"https://games.example.org/?x=1", false},
        {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(services::ServiceUrlRefusal(row.url).empty(), row.usable)
            << services::ServiceUrlRefusal(row.url);
    }
}

}  // namespace
