// A request as the handlers see it, already past the connection's limits, and their answer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace server {

struct Request {
    std::string method;
    std::string path;                   // the target without its query
    std::vector<std::string> segments;  // the path between slashes, taken as is (nothing decoded)
    std::map<std::string, std::string> query;
    std::string authorization;
    std::string ifMatch;
    std::string idempotencyKey;
    std::string body;
    std::string peer;  // the caller's address
    bool peerIsLoopback = false;
    std::int64_t nowMs = 0;
};

struct Response {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

Response JsonResponse(int status, const std::string& body);

}  // namespace server
