/*
 * Feeds addresses to Application::OpenURL with a recording opener in place, and compares both the
 * returned flag and what the opener received.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/application.h"

namespace {

TEST(OpenUrl, OnlyWebAddressesReachTheOpenerUnchanged) {
    std::vector<std::string> opened;
    app::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    struct Row {
        const char* url;
        bool opens;
    };
    // The scheme may be in capitals, but it needs something after it, and a space or line break
    // anywhere rejects the address.
    for (const Row& row :
         {Row{"https://example.invalid/zibbet?id=1&x=$(reboot)", true}, Row{"HTTP://example.invalid/", true},
          Row{"file:///etc/passwd", false}, Row{"javascript:alert(1)", false}, Row{"--help", false},
          Row{"https://", false}, Row{"", false}, Row{"https://example.invalid/a b", false},
          Row{"https://example.invalid/\n--new-window", false}}) {
        SCOPED_TRACE(row.url);
        opened.clear();
        EXPECT_EQ(app::Application::OpenURL(row.url), row.opens);
        EXPECT_EQ(opened, row.opens ? std::vector<std::string>{row.url} : std::vector<std::string>{});
    }
    // The opener refers to the local vector, so it is taken out before the vector goes.
    app::Application::SetUrlOpener(nullptr);
}

}  // namespace
