/*
 * Serves canned HTTP replies from one background thread, one connection at a time. Serve polls the
 * listening socket and passes each accepted client to Answer, which reads up to the blank line
 * after the headers, picks a reply by turn and sends it. The mutex guards the stop flag and the
 * last path and request, which other threads touch too; the request count is atomic. The socket
 * listens before the constructor returns, so a client may connect at once.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

LoopbackHttpServer::LoopbackHttpServer(Reply reply) : LoopbackHttpServer(std::move(reply), {}) {}

LoopbackHttpServer::LoopbackHttpServer(Reply first, std::vector<Reply> then) : replies_{std::move(first)} {
    replies_.insert(replies_.end(), std::make_move_iterator(then.begin()),
                    std::make_move_iterator(then.end()));
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("no socket for the test server");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    socklen_t length = sizeof address;
    // getsockname comes after bind, since it reads back the port the system chose.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("the test server cannot listen on the loopback");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because Serve uses the members set above as soon as the thread runs.
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Setting the flag under the mutex keeps a delayed Answer from missing the wake-up between
        // its check and its wait.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopping_.notify_all();
    // The listener is closed after the join, since the thread polls it until then.
    thread_.join();
    ::close(listener_);
}

std::string LoopbackHttpServer::Endpoint() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string LoopbackHttpServer::LastPath() const {
    std::lock_guard lock(mutex_);
    return lastPath_;
}

std::string LoopbackHttpServer::LastRequest() const {
    const std::lock_guard lock(mutex_);
    return lastRequest_;
}

void LoopbackHttpServer::Serve() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        pollfd waiting{listener_, POLLIN, 0};
        // The timeout of 20 ms bounds how long an idle server takes to notice the stop flag.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        Answer(client);
        ::close(client);
    }
}

void LoopbackHttpServer::Answer(int client) {
    std::string request;
    char buffer[1024];
    // Headers may arrive in pieces, so they are gathered until the blank line. A client that
    // closes or stays silent for 2 s is dropped and not counted.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 2000) <= 0) return;
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    const int turn = requests_++;
    // With replies A and B, the first request gets A, the second B, and the third B again.
    const Reply& reply = replies_[std::min<std::size_t>(turn, replies_.size() - 1)];
    const auto pathStart = request.find(' ') + 1;
    {
        std::unique_lock lock(mutex_);
        // For "GET /save HTTP/1.1" the path starts at 4 and the next space is at 9, which leaves
        // "/save".
        lastPath_ = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        lastRequest_ = request;
        // The wait gives up the mutex during the delay, so the last path and request can be read
        // meanwhile. It returns true when the server is stopping, and the client then gets no
        // reply.
        if (stopping_.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stop_; }))
            return;
    }
    if (reply.closeWithoutReply) return;
    const std::string response = "HTTP/1.1 " + std::to_string(reply.status) +
                                 " Canned\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                 "\r\nContent-Type: application/json\r\n" + reply.headers +
                                 "Connection: close\r\n\r\n" + reply.body;
    std::size_t sent = 0;
    // send may take part of the data, so the rest goes in further rounds. MSG_NOSIGNAL turns a
    // client that has gone into an error return; SIGPIPE would by default end the test process.
    while (sent < response.size()) {
        const ssize_t wrote = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) return;
        sent += static_cast<std::size_t>(wrote);
    }
}
