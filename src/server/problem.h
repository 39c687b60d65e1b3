// Failures that reach the client as application/problem+json, each with a stable code.
#pragma once

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

namespace server {

struct Problem : std::exception {
    Problem(int status, std::string code, std::string detail)
        : status(status), code(std::move(code)), detail(std::move(detail)) {}
    const char* what() const noexcept override { return detail.c_str(); }

    int status;
    std::string code;
    std::string detail;
    int retryAfterSeconds = 0;                        // sent as Retry-After when above 0
    std::string allow;                                // sent as Allow with 405
    nlohmann::json extra = nlohmann::json::object();  // members added to the body
};

Problem RateLimited(const std::string& what, int retryAfterSeconds);
Problem Unavailable(const std::string& why, int retryAfterSeconds);
Problem BadValue(const std::string& detail);

// The reason phrase of a status, used as the problem's title.
std::string StatusTitle(int status);
std::string ProblemBody(const Problem& problem);

}  // namespace server
