// SIGTERM: the server stops accepting, finishes the request it is reading, and exits 0.
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "server_fixture.h"

namespace {

using Drain = ServerTest;

// Sends half of a save upload, signals the server, then sends the rest and expects a full answer
// and exit code 0. It uses a raw socket because the request has to stay open across the signal.
TEST_F(Drain, ARequestHalfSentWhenTheSignalComesIsStillAnswered) {
    const Player mina = SignUp();
    const std::string body = R"({"base_revision":0,"played_time_ms":5,"description":"d","data":")" +
                             std::string(4000, 'A') + R"("})";
    const std::string head =
        "PUT /v1/me/saves/G.icfg HTTP/1.1\r\nHost: x\r\nConnection: close\r\nAuthorization: Bearer " +
        mina.token + "\r\nIdempotency-Key: k\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    const int fd = Connect(Port());
    ASSERT_GE(fd, 0);
    // If no answer comes within 15 s, recv fails and the read loop ends instead of hanging.
    const timeval patience{15, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    // Content-Length names the whole body, so after this half the server must still wait for more.
    const std::string first = head + body.substr(0, body.size() / 2);
    ASSERT_EQ(::send(fd, first.data(), first.size(), MSG_NOSIGNAL), static_cast<ssize_t>(first.size()));
    // Let the server read the head before the signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(::kill(server_->Pid(), SIGTERM), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(Connect(Port()), 0) << "a new connection was accepted while draining";

    const std::string rest = body.substr(body.size() / 2);
    ASSERT_EQ(::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL), static_cast<ssize_t>(rest.size()));
    std::string answer;
    char chunk[4096];
    ssize_t got = 0;
    // Connection: close makes the server end the stream, which recv reports as 0.
    while ((got = ::recv(fd, chunk, sizeof chunk, 0)) > 0)
        answer.append(chunk, static_cast<std::size_t>(got));
    ::close(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_EQ(server_->Wait(), 0);
}

}  // namespace
