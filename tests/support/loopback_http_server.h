// A small HTTP server on a free loopback port that gives every request the same canned reply.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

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
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer();

    std::string Endpoint() const;  // "http://127.0.0.1:PORT"
    int Requests() const { return requests_; }
    std::string LastPath() const;

  private:
    void Serve();
    void Answer(int client);

    Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    std::string lastPath_;
    bool stop_ = false;
    std::thread thread_;
};
