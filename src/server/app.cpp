/*
 * Takes a routed request to a finished response. Handle first checks whether the address is locked
 * out by failed sign-ins, then Dispatch calls the handler for the route, and whatever is thrown on
 * the way becomes a problem response. A 401 is recorded against the peer address, under the same
 * limit the lockout check consults on later requests. Success or failure, the outcome is then
 * timed, counted in the metrics and given a request id.
 */
#include "server/app.h"

#include <chrono>
#include <iostream>

#include "server/handlers.h"
#include "server/problem.h"

namespace server {
namespace {

// Routes that take credentials or a token, which failed sign-ins can lock out.
bool Authenticates(RouteId id) {
    // Written as an exclusion, so a newly added route falls under the lockout unless it is named
    // here.
    return id != RouteId::Health && id != RouteId::Metrics;
}

// Limits kept by each process alone would let several processes grant each its own share: refuse.
Problem SharedStoreDown(const SharedStateUnavailable& error) {
    return Unavailable(std::string("the server cannot reach the store its processes share: ") + error.what(),
                       5);
}

}  // namespace

// Leaves the content type at the Response default; callers sending something else, such as
// problems and metrics, set it afterwards.
Response JsonResponse(int status, const std::string& body) {
    Response response;
    response.status = status;
    response.body = body;
    return response;
}

Response ProblemResponse(const Problem& problem) {
    Response response = JsonResponse(problem.status, ProblemBody(problem));
    response.contentType = "application/problem+json";
    if (problem.retryAfterSeconds > 0)
        response.headers.emplace_back("Retry-After", std::to_string(problem.retryAfterSeconds));
    if (!problem.allow.empty()) response.headers.emplace_back("Allow", problem.allow);
    // HTTP requires a 401 to name an authentication scheme in this header.
    if (problem.status == 401) response.headers.emplace_back("WWW-Authenticate", "Bearer");
    return response;
}

Response App::Dispatch(const RouteMatch& route, const Request& request) {
    switch (route.id) {
        case RouteId::Health:
            // Draining changes only the health answer here; the other routes are still served
            // while the server winds down.
            if (draining_) throw Unavailable("the server is shutting down", 5);
            // No result is looked at, so a failing check can change the answer only by throwing.
            context_.shared->Check();
            return JsonResponse(200, nlohmann::json{{"status", "ok"}, {"version", ZIBBET_VERSION}}.dump());
        case RouteId::Metrics: {
            // Callers from elsewhere get the same problem as for an unknown route, so the answer
            // does not reveal that metrics exist.
            if (!request.peerIsLoopback) throw Problem(404, "route.not_found", "no such route");
            Response response = JsonResponse(200, metrics_.Text());
            response.contentType = "text/plain; version=0.0.4";
            return response;
        }
        case RouteId::CreateAccount:
            return CreateAccount(context_, request);
        case RouteId::SignIn:
            return SignIn(context_, request);
        case RouteId::SignOut:
            return SignOut(context_, request);
        case RouteId::DeleteAccount:
            return DeleteAccount(context_, request);
        case RouteId::NewLinkCode:
            return NewLinkCode(context_, request);
        case RouteId::Link:
            return Link(context_, request);
        case RouteId::ReportScore:
            return ReportScore(context_, request, route.param);
        case RouteId::ReadLeaderboard:
            return ReadLeaderboard(context_, request, route.param);
        case RouteId::ReadSave:
            return ReadSave(context_, request, route.param);
        case RouteId::WriteSave:
            return WriteSave(context_, request, route.param);
        case RouteId::ReadSaveSet:
            return ReadSaveSet(context_, request);
        case RouteId::WriteSaveSet:
            return WriteSaveSet(context_, request);
    }
    throw Problem(404, "route.not_found", "no such route");
}

// Needs its own try block: it runs inside a catch clause of Handle, and the clauses beside that
// one do not catch what is thrown there.
void App::RecordFailedAuth(const Request& request, Response& response) {
    try {
        context_.limits.Record(limits::kFailedAuth, request.peer, request.nowMs);
    } catch (const SharedStateUnavailable& error) {
        response = ProblemResponse(SharedStoreDown(error));
    }
}

Response App::Handle(const RouteMatch& route, const Request& request) {
    const auto started = std::chrono::steady_clock::now();
    // The atomic increment gives concurrent requests different ids, starting at 1.
    const std::uint64_t id = nextRequestId_++;
    Response response;
    try {
        if (Authenticates(route.id)) {
            if (const int wait = context_.limits.RefusedFor(limits::kFailedAuth, request.peer, request.nowMs))
                throw RateLimited(limits::kFailedAuth.name, wait);
        }
        response = Dispatch(route, request);
    } catch (const Problem& problem) {
        response = ProblemResponse(problem);
        if (problem.status == 401) RecordFailedAuth(request, response);
    } catch (const SharedStateUnavailable& error) {
        response = ProblemResponse(SharedStoreDown(error));
    } catch (const StorageBusy&) {
        response = ProblemResponse(Unavailable("the server is busy", 2));
    } catch (const std::exception& error) {
        // The details go only to the log, while the client gets a general text. The id printed
        // here is also sent as X-Request-Id, which links a reported failure to its log line. This
        // clause must stay last, since clauses are tried in order and it would take exceptions
        // derived from std::exception.
        std::cerr << "request " << id << " " << route.name << " failed: " << error.what() << "\n";
        response = ProblemResponse(Problem(500, "internal", "the server failed; nothing was changed"));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Runs after the failure handling, so the status counted is the one sent: a 401 that could not
    // be recorded is counted under its replacement.
    metrics_.Record(route.name, response.status, seconds);
    response.headers.emplace_back("X-Request-Id", std::to_string(id));
    return response;
}

}  // namespace server
