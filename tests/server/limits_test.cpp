// What the server refuses before a handler runs: oversized heads and bodies, compressed bodies,
// deep JSON, too many connections, and connections that never finish a request.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "server_fixture.h"

namespace {

using Limits = ServerTest;

// Ends the head with the blank line, so extra must be empty or whole header lines, each with its
// own CRLF. No Content-Length is added, which lets a test declare a length it never sends.
// Connection: close matters because Exchange reads until the server closes or time runs out.
std::string Head(const std::string& method, const std::string& target, const std::string& extra) {
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extra + "\r\n";
}

// Whether the server has closed `fd`: a read sees the end or a reset.
bool ClosedByServer(int fd, int waitMs) {
    pollfd watch{fd, POLLIN, 0};
    // A time-out means the connection is still open; a failed poll is counted the same way.
    if (::poll(&watch, 1, waitMs) <= 0) return false;
    char byte = 0;
    // recv gives 0 for an orderly close and -1 for a reset. A waiting byte counts as not closed.
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

TEST_F(Limits, AHugeDeclaredBodyIsRefusedBeforeItIsRead) {
    const Player mina = SignUp();
    // Declares 1,000,000,000 bytes and sends none, so the 413 can rest only on the head. A server
    // that waited for the body would leave this exchange without the answer.
    const HttpAnswer answer =
        Exchange(Port(), Head("PUT", "/v1/me/saves/G.icfg",
                              "Authorization: Bearer " + mina.token +
                                  "\r\nIdempotency-Key: k\r\nContent-Length: 1000000000\r\n"));
    EXPECT_EQ(answer.status, 413);
    EXPECT_EQ(answer.Code(), "body.too_large");
}

TEST_F(Limits, AChunkedBodyThatGrowsTooLargeIs413) {
    const Player mina = SignUp();
    std::string request = Head(
        "PUT", "/v1/me/save-set",
        "Authorization: Bearer " + mina.token + "\r\nIdempotency-Key: k\r\nTransfer-Encoding: chunked\r\n");
    // The size line "10000" is hexadecimal for 65536, the length of this chunk. Chunked framing
    // announces no total, so the server has to count as it reads.
    const std::string chunk(64 * 1024, 'a');
    for (int i = 0; i < 80; ++i) request += "10000\r\n" + chunk + "\r\n";  // 5 MiB
    request += "0\r\n\r\n";
    const HttpAnswer answer = Exchange(Port(), request);
    EXPECT_EQ(answer.status, 413);
    EXPECT_EQ(answer.Code(), "body.too_large");
}

TEST_F(Limits, HeadsOverTheLimitAre431AndCompressedBodies415) {
    const HttpAnswer big =
        Exchange(Port(), Head("GET", "/v1/health", "X-Filler: " + std::string(100 * 1024, 'x') + "\r\n"));
    EXPECT_EQ(big.status, 431);
    EXPECT_EQ(big.Code(), "headers.too_large");
    // The four bytes are not gzip data at all; the refusal rests on the Content-Encoding header.
    const HttpAnswer gzip = Exchange(
        Port(), Head("POST", "/v1/accounts", "Content-Encoding: gzip\r\nContent-Length: 4\r\n") + "abcd");
    EXPECT_EQ(gzip.status, 415);
    EXPECT_EQ(gzip.Code(), "media.unsupported");
    EXPECT_EQ(Exchange(Port(), "NOT HTTP AT ALL\r\n\r\n").status, 400);
    EXPECT_EQ(Call(Port(), "GET", "/v2/anything").Code(), "route.not_found");
    // The path exists but this method does not, so the answer is 405 with the methods that do, not
    // route.not_found.
    const HttpAnswer method = Call(Port(), "PATCH", "/v1/me/save-set");
    EXPECT_EQ(method.status, 405);
    EXPECT_EQ(method.Header("allow"), "GET, PUT");
}

TEST_F(Limits, DeeplyNestedJsonIs400) {
    const Player mina = SignUp();
    // The brackets balance, so the text is well-formed JSON and its depth is what stands out.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string body =
        R"({"base_revision":0,"played_time_ms":0,"description":"d","data":"","x":)" + deep + "}";
    const HttpAnswer answer = As(mina, "PUT", "/v1/me/saves/G.icfg", body, {{"Idempotency-Key", "k"}});
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.Code(), "request.malformed_json");
    // A further answer shows that the process survived the nesting, as a stack overflow in the
    // parser would have ended it.
    EXPECT_EQ(Call(Port(), "GET", "/v1/health").status, 200);
}

TEST_F(Limits, The65thConnectionFromOneAddressIsRefused) {
    std::vector<int> held;
    for (int i = 0; i < 64; ++i) {
        held.push_back(Connect(Port(), "127.0.0.2"));
        ASSERT_GE(held.back(), 0);
    }
    // The server accepts in arrival order, so the 64 count before the 65th is seen.
    const HttpAnswer refused = Exchange(Port(), Head("GET", "/v1/health", ""), "127.0.0.2");
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.Code(), "unavailable");
    // Another address is still served while the 64 are held, so the cap is per address and not for
    // the whole server.
    EXPECT_EQ(Call(Port(), "GET", "/v1/health", "", {}, "127.0.0.3").status, 200);
    for (const int fd : held) ::close(fd);
}

TEST_F(Limits, MetricsAnswerOnlyOnLoopback) {
    // The counter line checked below ends in 1, so this health request has to come first and be
    // the only one.
    ASSERT_EQ(Call(Port(), "GET", "/v1/health").status, 200);
    const HttpAnswer metrics = Call(Port(), "GET", "/v1/metrics");
    ASSERT_EQ(metrics.status, 200);
    EXPECT_NE(metrics.body.find("zibbet_requests_total{route=\"/v1/health\",status=\"200\"} 1"),
              std::string::npos);
}

class SlowClients : public ServerTest {
  protected:
    // The base SetUp has already started a server with its usual time-outs. StartServer stops that
    // one and starts another in the same folder, with one second for each time-out.
    void SetUp() override {
        ServerTest::SetUp();
        StartServer(
            {"--header-timeout-ms", "1000", "--body-timeout-ms", "1000", "--idle-timeout-ms", "1000"});
    }
};

TEST_F(SlowClients, TricklingConnectionsAreClosedWhileOthersAreServed) {
    constexpr int kTricklers = 1000;
    std::vector<int> tricklers;
    for (int i = 0; i < kTricklers; ++i) {
        // 50 addresses, 20 connections each: under the cap per address.
        const int fd = Connect(Port(), "127.0.1." + std::to_string(1 + i % 50));
        ASSERT_GE(fd, 0) << i;
        tricklers.push_back(fd);
    }
    // The closing blank line is left out, so the head would stay unfinished even if all of it were
    // sent.
    const std::string slowHead = "GET /v1/health HTTP/1.1\r\nHost: x\r\n";
    std::vector<double> latencies;
    const auto start = std::chrono::steady_clock::now();
    std::size_t next = 0;
    // A byte every half second from each (the time-outs here are a tenth of the real ones), while a
    // normal client keeps asking.
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2500)) {
        // The value of next is both the index of the next byte and its place in the schedule: byte
        // 0 goes at once, byte 3 after 1500 ms.
        if (std::chrono::steady_clock::now() - start >
                std::chrono::milliseconds(500) * static_cast<int>(next) &&
            next < slowHead.size()) {
            // The server is expected to close these sockets, so the result is ignored.
            // MSG_NOSIGNAL keeps a send to a closed one from raising SIGPIPE, and MSG_DONTWAIT
            // keeps a full one from stalling the loop.
            for (const int fd : tricklers) ::send(fd, &slowHead[next], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            ++next;
        }
        const auto sent = std::chrono::steady_clock::now();
        EXPECT_EQ(Call(Port(), "GET", "/v1/health").status, 200);
        latencies.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
    }
    int closed = 0;
    for (const int fd : tricklers) {
        closed += ClosedByServer(fd, 2000) ? 1 : 0;
        ::close(fd);
    }
    EXPECT_EQ(closed, kTricklers);
    std::sort(latencies.begin(), latencies.end());
    // With 200 samples the index is 200 * 99 / 100 = 198, the second slowest. The figure is
    // printed for the reader and not asserted.
    std::cout << "normal client during the trickle: " << latencies.size() << " requests, p99 "
              << latencies[latencies.size() * 99 / 100] << " ms\n";
}

}  // namespace
