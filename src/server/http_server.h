// The HTTP side: accepting connections within the caps, and one coroutine per connection that reads
// a request within the limits and time-outs, has the App answer it, and writes the answer.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>

#include "server/app.h"
#include "server/cross_origin.h"

namespace server {

struct HttpSettings {
    std::chrono::milliseconds header{10000};
    std::chrono::milliseconds body{30000};
    std::chrono::milliseconds idle{60000};
    std::chrono::milliseconds write{30000};
    std::size_t perAddress = 64;
    std::size_t total = 16000;
    std::vector<std::string> allowedOrigins;  // pages of other origins that may call from a browser
};

// Open connections by source address, under both caps.
class ConnectionTable {
  public:
    ConnectionTable(std::size_t perAddress, std::size_t total) : perAddress_(perAddress), totalCap_(total) {}
    bool TryOpen(const std::string& address);
    void Close(const std::string& address);

    // Requests from their head to their answer's last byte: a drain waits for these.
    std::atomic<std::size_t> inFlight{0};

  private:
    std::size_t perAddress_;
    std::size_t totalCap_;
    std::mutex mutex_;
    std::map<std::string, std::size_t> open_;
    std::size_t totalOpen_ = 0;
};

class HttpServer {
  public:
    // X-Forwarded-For is believed only from `trustedProxies`.
    HttpServer(boost::asio::io_context& io, App& app, HttpSettings settings,
               std::vector<std::string> trustedProxies);
    // Binds and listens; returns the port (useful with port 0).
    unsigned short Listen(const std::string& host, unsigned short port);
    void Start();
    // Stops accepting; connections finish their request in flight and close.
    void StopAccepting();
    std::size_t InFlight() const { return table_->inFlight; }

  private:
    boost::asio::awaitable<void> AcceptLoop();
    boost::asio::awaitable<void> Serve(boost::asio::ip::tcp::socket socket, std::string address);
    boost::asio::awaitable<void> Refuse(boost::asio::ip::tcp::socket socket);
    std::string CallerAddress(const boost::beast::http::request<boost::beast::http::string_body>& request,
                              const std::string& peer) const;

    boost::asio::io_context& io_;
    App& app_;
    HttpSettings settings_;
    CrossOrigin crossOrigin_;
    // Shared with the connections, which the io_context may outlive this server to destroy.
    std::shared_ptr<ConnectionTable> table_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::vector<std::string> trustedProxies_;
};

}  // namespace server
