// The server's reading of a request: Beast's parser under our limits, the head checks, the target's
// split and the route, on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "server/request_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace http = boost::beast::http;
    server::RequestParser parser;
    server::PrepareParser(parser);
    boost::beast::error_code error;
    std::size_t used = 0;
    while (used < size && !parser.is_header_done()) {
        const std::size_t step = parser.put(boost::asio::buffer(data + used, size - used), error);
        if (error || step == 0) break;
        used += step;
    }
    if (!parser.is_header_done()) return 0;
    const server::HeadVerdict verdict = server::CheckHead(parser);
    if (verdict.problem) return 0;
    parser.body_limit(verdict.route.bodyLimit);
    while (used < size && !parser.is_done()) {
        const std::size_t step = parser.put(boost::asio::buffer(data + used, size - used), error);
        if (error || step == 0) break;
        used += step;
    }
    if (!parser.is_done()) return 0;
    try {
        const server::Request request = server::ToRequest(parser.get(), "127.0.0.1", true, 0);
        if (request.segments.empty()) __builtin_trap();
    } catch (const server::Problem&) {  // a refusal is a fine answer
    }
    return 0;
}
