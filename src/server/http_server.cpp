/*
 * Accepts TCP connections and runs one coroutine for each, looping over its requests: read the
 * head, settle the origin, answer a preflight or check the head, read the body, call the App,
 * write the answer. ConnectionTable is the shared state: AcceptLoop takes a slot before spawning
 * Serve, and Serve gives it back however it ends. Requests refused while being read leave the loop
 * and are answered just before closing, because unread bytes may remain; a Problem thrown while
 * handling a complete request is an ordinary answer and can keep the connection open. Listen must
 * come before Start.
 */
#include "server/http_server.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>

#include "server/request_reader.h"

namespace server {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Errors come back as the first element of the awaited tuple instead of being thrown, so each
// await below checks its own.
constexpr auto kAwait = asio::as_tuple(asio::use_awaitable);
constexpr std::size_t kMaxDrainBytes = 8 * 1024 * 1024;
constexpr auto kDrainTime = std::chrono::seconds(2);

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

http::response<http::string_body> ToMessage(const Response& response, unsigned version, bool keepAlive) {
    http::response<http::string_body> message{static_cast<http::status>(response.status), version};
    message.set(http::field::server, "zibbet-server");
    // Only an empty 204 goes without a content type.
    if (!response.body.empty() || response.status != 204)
        message.set(http::field::content_type, response.contentType);
    message.set(http::field::cache_control, "no-store");
    // Setting replaces a field of the same name, so a handler's header wins over the defaults
    // above.
    for (const auto& [name, value] : response.headers) message.set(name, value);
    message.body() = response.body;
    message.keep_alive(keepAlive);
    // Derives Content-Length from the body, so it must follow the body's assignment.
    message.prepare_payload();
    return message;
}

// Answers, then reads and drops what the client still sends for a moment, so that closing does not
// reset the connection before the client has read the answer.
asio::awaitable<void> AnswerAndClose(beast::tcp_stream& stream, beast::flat_buffer& buffer,
                                     const Response& response, std::chrono::milliseconds writeTimeout) {
    auto message = ToMessage(response, 11, false);
    stream.expires_after(writeTimeout);
    auto [writeError, size] = co_await http::async_write(stream, message, kAwait);
    if (writeError) co_return;
    beast::error_code ignored;
    // Ends the sending side only: the client sees the answer finish while its own bytes can still
    // be read.
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    // Set once, before the loop, so the two seconds cover the whole drain and not each read.
    stream.expires_after(kDrainTime);
    std::size_t dropped = 0;
    while (dropped < kMaxDrainBytes) {
        buffer.clear();
        // The bytes are never committed to the buffer, so the next round overwrites them.
        auto [error, read] = co_await stream.async_read_some(buffer.prepare(64 * 1024), kAwait);
        if (error) break;
        dropped += read;
    }
}

}  // namespace

bool ConnectionTable::TryOpen(const std::string& address) {
    const std::lock_guard lock(mutex_);
    // Indexing creates an entry of zero for a new address. If the total cap then refuses it, the
    // entry is erased again, so the map holds only addresses with open connections.
    std::size_t& count = open_[address];
    if (count >= perAddress_ || totalOpen_ >= totalCap_) {
        if (count == 0) open_.erase(address);
        return false;
    }
    ++count;
    ++totalOpen_;
    return true;
}

// Must be called once for each successful TryOpen; a missing call would use up the address's share
// for good.
void ConnectionTable::Close(const std::string& address) {
    const std::lock_guard lock(mutex_);
    const auto found = open_.find(address);
    if (found == open_.end()) return;
    --totalOpen_;
    if (--found->second == 0) open_.erase(found);
}

// The settings are copied into the member, not moved, because the initialisers after it still read
// the parameter.
HttpServer::HttpServer(asio::io_context& io, App& app, HttpSettings settings,
                       std::vector<std::string> trustedProxies)
    : io_(io),
      app_(app),
      settings_(settings),
      crossOrigin_(settings.allowedOrigins),
      table_(std::make_shared<ConnectionTable>(settings.perAddress, settings.total)),
      acceptor_(io),
      trustedProxies_(std::move(trustedProxies)) {}

unsigned short HttpServer::Listen(const std::string& host, unsigned short port) {
    // Takes a numeric address, not a host name; a bad address or a failing bind throws.
    const tcp::endpoint endpoint(asio::ip::make_address(host), port);
    acceptor_.open(endpoint.protocol());
    // Has to precede bind to have an effect; it lets a restarted server bind while old connections
    // linger in the system.
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
    return acceptor_.local_endpoint().port();
}

void HttpServer::Start() {
    // Returns at once; the loop runs on the io_context and uses this object, which must outlive
    // it.
    asio::co_spawn(acceptor_.get_executor(), AcceptLoop(), asio::detached);
}

void HttpServer::StopAccepting() {
    // Closing on the acceptor's executor makes the pending accept finish with operation_aborted,
    // which ends AcceptLoop. Open connections are not touched here: Serve asks app_.Draining()
    // when it decides whether to keep one.
    asio::post(acceptor_.get_executor(), [this] {
        beast::error_code ignored;
        acceptor_.close(ignored);
    });
}

asio::awaitable<void> HttpServer::AcceptLoop() {
    while (acceptor_.is_open()) {
        // Each socket gets a strand of its own, so one connection's steps never run at the same
        // time even when several threads run the io_context.
        auto [error, socket] = co_await acceptor_.async_accept(asio::make_strand(io_), kAwait);
        if (error == asio::error::operation_aborted || !acceptor_.is_open()) co_return;
        if (error) {
            // Out of file handles: give the open connections a moment to finish.
            asio::steady_timer pause(acceptor_.get_executor(), std::chrono::milliseconds(50));
            co_await pause.async_wait(kAwait);
            continue;
        }
        beast::error_code ignored;
        // The address and the executor are read before the socket is moved into the coroutine. If
        // the client has already gone, the error is ignored and a default address is counted.
        const std::string address = socket.remote_endpoint(ignored).address().to_string();
        const auto executor = socket.get_executor();
        if (!table_->TryOpen(address)) {
            asio::co_spawn(executor, Refuse(std::move(socket)), asio::detached);
            continue;
        }
        asio::co_spawn(executor, Serve(std::move(socket), address), asio::detached);
    }
}

std::string HttpServer::CallerAddress(const http::request<http::string_body>& request,
                                      const std::string& peer) const {
    // The peer is compared as text, so a trusted proxy must be listed in the form to_string gives.
    if (std::find(trustedProxies_.begin(), trustedProxies_.end(), peer) == trustedProxies_.end()) return peer;
    const auto forwarded = request.find("X-Forwarded-For");
    if (forwarded == request.end()) return peer;
    // The proxy appends the address it saw last.
    std::string_view list = forwarded->value();
    // Only the entry after the last comma is used: of three entries the third counts, and the
    // earlier ones, which a client could have written itself, are passed over.
    const std::size_t comma = list.rfind(',');
    if (comma != std::string_view::npos) list.remove_prefix(comma + 1);
    while (!list.empty() && list.front() == ' ') list.remove_prefix(1);
    while (!list.empty() && list.back() == ' ') list.remove_suffix(1);
    beast::error_code error;
    const auto address = asio::ip::make_address(list, error);
    // An entry that is no plain address, such as one with a port, falls back to the peer; a valid
    // one is returned in its normal form, so spellings of one address become the same string.
    return error ? peer : address.to_string();
}

// Holds no slot in the table, so the short deadline is what bounds its life. The request is not
// read.
asio::awaitable<void> HttpServer::Refuse(tcp::socket socket) {
    beast::tcp_stream stream(std::move(socket));
    auto message =
        ToMessage(ProblemResponse(Unavailable("too many connections from this address", 5)), 11, false);
    stream.expires_after(std::chrono::seconds(2));
    co_await http::async_write(stream, message, kAwait);
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
}

asio::awaitable<void> HttpServer::Serve(tcp::socket socket, std::string address) {
    // Gives back the slot taken by TryOpen and updates the metrics on every way out, early returns
    // and exceptions included. The shared pointer keeps the table alive for a connection destroyed
    // after the server.
    struct Slot {
        std::shared_ptr<ConnectionTable> table;
        Metrics& metrics;
        std::string address;
        ~Slot() {
            table->Close(address);
            metrics.ConnectionClosed();
        }
    } slot{table_, app_.ServerMetrics(), address};
    app_.ServerMetrics().ConnectionOpened();

    beast::error_code ignored;
    // Taken from the socket, before it is moved away, so a forwarded address does not change it.
    const bool loopback = socket.remote_endpoint(ignored).address().is_loopback();
    beast::tcp_stream stream(std::move(socket));
    // Lives across requests because a read may bring in the start of the next one; those bytes
    // must be kept for the next round.
    beast::flat_buffer buffer;
    bool first = true;
    // A request the server will not serve: answered, then the connection closes.
    std::optional<Problem> refusal;
    std::string origin;  // of the request being read, when its page may read the answer
    while (true) {
        // Without this, a refused head would be answered with the origin of the request before it.
        origin.clear();
        // Between requests a connection may idle; once a request starts, its head has a deadline.
        if (buffer.size() == 0) {
            // By default a new connection has 10 seconds to send its first byte, and a used one 60
            // seconds.
            stream.expires_after(first ? settings_.header : settings_.idle);
            auto [error, read] = co_await stream.async_read_some(buffer.prepare(16 * 1024), kAwait);
            if (error) co_return;
            buffer.commit(read);
        }
        first = false;

        // A parser serves a single message, so each request gets a new one, prepared before
        // anything is read into it.
        RequestParser parser;
        PrepareParser(parser);
        stream.expires_after(settings_.header);
        auto [headError, headSize] = co_await http::async_read_header(stream, buffer, parser, kAwait);
        if (headError == http::error::header_limit) {
            refusal = Problem(431, "headers.too_large", "the head is over 8 KiB");
            break;
        }
        // The client has left or fallen silent, so no answer is written; what remains after this
        // is a head that does not parse.
        if (headError == beast::error::timeout || headError == http::error::end_of_stream ||
            headError == asio::error::eof || headError == asio::error::connection_reset)
            co_return;
        if (headError) {
            refusal = Problem(400, "request.bad_value", "not an HTTP/1.1 request");
            break;
        }
        // Lives until the end of this round, so the count drops on break, continue and return
        // alike, and an idle connection is not counted.
        struct InFlight {
            std::shared_ptr<ConnectionTable> table;
            explicit InFlight(std::shared_ptr<ConnectionTable> shared) : table(std::move(shared)) {
                ++table->inFlight;
            }
            ~InFlight() { --table->inFlight; }
        } inFlight(table_);
        // Settled before the head is checked, so that a listed page can read the refusals below
        // too.
        origin = crossOrigin_.AllowedOrigin(parser.get());
        // Only a request without a body counts as a preflight here. It is answered without
        // reaching the App, and its origin headers are already in place.
        if (auto preflight = parser.is_done() ? crossOrigin_.Preflight(parser.get(), origin) : std::nullopt) {
            const bool keepAlive = parser.get().keep_alive() && !app_.Draining();
            auto message = ToMessage(*preflight, parser.get().version(), keepAlive);
            stream.expires_after(settings_.write);
            auto [writeError, writeSize] = co_await http::async_write(stream, message, kAwait);
            if (writeError || !keepAlive) break;
            continue;
        }
        const HeadVerdict verdict = CheckHead(parser);
        // Decided on the head alone, before the body is read or invited.
        if (verdict.problem) {
            refusal = verdict.problem;
            break;
        }
        // The limit belongs to the route, so it can be set only now, and it must be set before the
        // body is read.
        parser.body_limit(verdict.route.bodyLimit);
        if (!parser.is_done()) {
            const auto expect = parser.get().find(http::field::expect);
            // Such a client holds its body back until told to go on. The interim answer is sent
            // only once the head has passed, so a refused request need not send its body.
            if (expect != parser.get().end() && beast::iequals(expect->value(), "100-continue")) {
                http::response<http::empty_body> proceed{http::status::continue_, 11};
                stream.expires_after(settings_.write);
                auto [continueError, continueSize] = co_await http::async_write(stream, proceed, kAwait);
                if (continueError) co_return;
            }
            // One deadline for the whole body, not for each piece of it.
            stream.expires_after(settings_.body);
            auto [bodyError, bodySize] = co_await http::async_read(stream, buffer, parser, kAwait);
            if (bodyError == http::error::body_limit) {
                refusal = Problem(413, "body.too_large", "the body is over the route's limit");
                break;
            }
            if (bodyError == beast::error::timeout || bodyError == http::error::partial_message ||
                bodyError == asio::error::eof || bodyError == asio::error::connection_reset)
                co_return;
            if (bodyError) {
                refusal = Problem(400, "request.bad_value", "the body does not parse");
                break;
            }
        }

        // The parser is empty from here on; the request is kept because its version and keep-alive
        // wish shape the answer.
        auto request = parser.release();
        Response response;
        try {
            response = app_.Handle(verdict.route,
                                   ToRequest(request, CallerAddress(request, address), loopback, NowMs()));
        } catch (const Problem& problem) {
            response = ProblemResponse(problem);
        }
        // Placed after the catch so that problem answers can be read by the page as well.
        crossOrigin_.Allow(response, origin);
        // During a drain the answer announces the close, and the loop ends after it is written.
        const bool keepAlive = request.keep_alive() && !app_.Draining();
        auto message = ToMessage(response, request.version(), keepAlive);
        stream.expires_after(settings_.write);
        auto [writeError, writeSize] = co_await http::async_write(stream, message, kAwait);
        if (writeError || !keepAlive) break;
    }
    if (refusal) {
        Response answer = ProblemResponse(*refusal);
        crossOrigin_.Allow(answer, origin);
        // The refused request may still be arriving, hence the drain instead of a plain close.
        co_await AnswerAndClose(stream, buffer, answer, settings_.write);
        co_return;
    }
    // Here the last request was read in full, so ending the sending side is enough; the socket
    // closes when the stream is destroyed.
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

}  // namespace server
