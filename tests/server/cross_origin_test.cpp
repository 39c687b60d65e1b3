// Browser pages of other origins: answered only when the operator lists their origin.
#include <stdexcept>

#include "server/cross_origin.h"
#include "server_fixture.h"

namespace {

using CrossOrigin = ServerTest;

// Sends requests with an Origin header, as a browser does for a page, and checks which answers
// carry the cross-origin headers. An unlisted origin is not shut out of plain requests: the server
// answers them without those headers, and the browser then keeps the answer from the page. The
// last test calls the check on --allow-origin values directly, without a server.
const std::string kPage = "http://127.0.0.1:8080";
const std::string kOtherPage = "https://games.example.org";

// Asks as a browser does before the real request: no token, and the intended method named in a
// header.
HttpAnswer Preflight(unsigned short port, const std::string& origin, const std::string& method,
                     const std::string& target) {
    return Call(port, "OPTIONS", target, "",
                {{"Origin", origin},
                 {"Access-Control-Request-Method", method},
                 {"Access-Control-Request-Headers", "authorization,content-type,idempotency-key"}});
}

TEST_F(CrossOrigin, NoOriginIsAllowedUnlessListed) {
    const HttpAnswer preflight = Preflight(Port(), kPage, "GET", "/v1/health");
    EXPECT_EQ(preflight.status, 405);
    // Header() gives an empty string for a header that is not there.
    EXPECT_EQ(preflight.Header("access-control-allow-origin"), "");
    const HttpAnswer health = Call(Port(), "GET", "/v1/health", "", {{"Origin", kPage}});
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.Header("access-control-allow-origin"), "");
}

TEST_F(CrossOrigin, AListedPageIsAnsweredAndOthersAreNot) {
    // The option is given twice, and both origins are used below, so a later one must add to the
    // list and not replace it.
    StartServer({"--allow-origin", kOtherPage, "--allow-origin", kPage});
    const Player mina = SignUp();

    const HttpAnswer preflight = Preflight(Port(), kPage, "PUT", "/v1/me/saves/G.icfg");
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(preflight.Header("access-control-allow-origin"), kPage);
    EXPECT_EQ(preflight.Header("access-control-allow-methods"), "PUT");
    // If-Match is in the list although the preflight did not ask for it.
    EXPECT_EQ(preflight.Header("access-control-allow-headers"),
              "Authorization, Content-Type, If-Match, Idempotency-Key");
    EXPECT_EQ(preflight.body, "");

    // A request the server cannot serve gets no preflight; the page then sees the call fail.
    EXPECT_EQ(Preflight(Port(), kPage, "PATCH", "/v1/me/save-set").status, 405);
    EXPECT_EQ(Preflight(Port(), kPage, "GET", "/v2/anything").status, 404);
    // The port is part of an origin, so the same host on port 9999 is not the listed page.
    EXPECT_EQ(Preflight(Port(), "http://127.0.0.1:9999", "GET", "/v1/health").status, 405);

    const HttpAnswer read = As(mina, "GET", "/v1/me/save-set", "", {{"Origin", kOtherPage}});
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.Header("access-control-allow-origin"), kOtherPage);
    // Tells caches that the answer depends on the origin, so one page's copy is not served to
    // another.
    EXPECT_EQ(read.Header("vary"), "Origin");
    // Failures too, so the page can tell the player why; with the retry hint readable.
    const HttpAnswer refused =
        Call(Port(), "GET", "/v1/me/save-set", "", {{"Origin", kPage}, {"Authorization", "Bearer nonsense"}});
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.Header("access-control-allow-origin"), kPage);
    EXPECT_EQ(refused.Header("access-control-expose-headers"), "Retry-After, X-Request-Id");

    const HttpAnswer stranger = Call(Port(), "GET", "/v1/health", "", {{"Origin", "https://evil.example"}});
    EXPECT_EQ(stranger.status, 200);
    EXPECT_EQ(stranger.Header("access-control-allow-origin"), "");
}

TEST(CrossOriginOption, TakesOnlyOriginsAsBrowsersSendThem) {
    for (const char* good : {"http://127.0.0.1:8080", "https://games.example.org", "http://[::1]:80"})
        EXPECT_EQ(server::CheckedOrigin(good), good);
    // Browsers send scheme and host in lower case with no path, so a listed value in another form,
    // such as one ending in a slash, could never match.
    for (const char* bad :
         {"*", "games.example.org", "ftp://games.example.org", "HTTPS://games.example.org",
          "https://Games.example.org", "https://games.example.org/", "https://",
          "https://games.example.org:http", "https://games.example.org:123456", "https://[::1", "null"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(server::CheckedOrigin(bad), std::invalid_argument);
    }
}

}  // namespace
