/*
 * Builds the common failures as Problem values and renders a Problem as its JSON body. The helpers
 * return the Problem, so throwing it is up to the caller, and the retry time stays in its own
 * field for the header.
 */
#include "server/problem.h"

namespace server {

// The wait is given twice: ("sign-in", 30) yields the detail "sign-in: try again in 30 s" and sets
// the field to 30.
Problem RateLimited(const std::string& what, int retryAfterSeconds) {
    Problem problem(429, "rate.limited", what + ": try again in " + std::to_string(retryAfterSeconds) + " s");
    problem.retryAfterSeconds = retryAfterSeconds;
    return problem;
}

Problem Unavailable(const std::string& why, int retryAfterSeconds) {
    Problem problem(503, "unavailable", why);
    problem.retryAfterSeconds = retryAfterSeconds;
    return problem;
}

Problem BadValue(const std::string& detail) {
    return Problem(400, "request.bad_value", detail);
}

std::string StatusTitle(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 412:
            return "Precondition Failed";
        case 413:
            return "Content Too Large";
        case 414:
            return "URI Too Long";
        case 415:
            return "Unsupported Media Type";
        case 422:
            return "Unprocessable Content";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 503:
            return "Service Unavailable";
        // A status without a case gets this title, so a new one needs its own case.
        default:
            return "Internal Server Error";
    }
}

std::string ProblemBody(const Problem& problem) {
    // The extra members go in first, so the fixed ones below replace any of the same name.
    nlohmann::json body = problem.extra;
    body["type"] = "about:blank";
    body["title"] = StatusTitle(problem.status);
    body["status"] = problem.status;
    body["code"] = problem.code;
    body["detail"] = problem.detail;
    // dump throws on strings that are not valid UTF-8.
    return body.dump();
}

}  // namespace server
