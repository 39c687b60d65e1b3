// A small HTTP server on a free loopback port that gives every request the same canned reply, or
// replies in turn, the last one repeated.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
  public:
    struct Reply {
        int status = 200;
        std::string body{};
        std::string headers{};  // extra header lines, each ending in "\r\n"
        int delayMs = 0;        // before the reply is sent
        bool closeWithoutReply = false;
    };

    explicit LoopbackHttpServer(Reply reply);
    LoopbackHttpServer(Reply first, std::vector<Reply> then);
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer();

    std::string Endpoint() const;  // "http://127.0.0.1:PORT"
    int Requests() const { return requests_; }
    std::string LastPath() const;
    std::string LastRequest() const;  // its request line and headers

  private:
    void Serve();
    void Answer(int client);

    std::vector<Reply> replies_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    std::string lastPath_;
    std::string lastRequest_;
    bool stop_ = false;
    std::thread thread_;
};
