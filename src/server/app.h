// The request handling of the server: routes to handlers, turns failures into problems, counts.
#pragma once

#include <atomic>
#include <string>

#include "server/context.h"
#include "server/http_message.h"
#include "server/metrics.h"
#include "server/problem.h"
#include "server/routes.h"

namespace server {

class App {
  public:
    App(Storage& storage, TokenSigner signer, Settings settings, std::unique_ptr<SharedState> shared)
        : context_(storage, std::move(signer), std::move(settings), std::move(shared)) {}

    // Never throws: every failure becomes a problem answer.
    Response Handle(const RouteMatch& route, const Request& request);
    void StartDraining() { draining_ = true; }
    bool Draining() const { return draining_; }
    Metrics& ServerMetrics() { return metrics_; }

  private:
    Response Dispatch(const RouteMatch& route, const Request& request);
    // Counts a 401 against its address; a failure to count turns the answer into a 503.
    void RecordFailedAuth(const Request& request, Response& response);

    Context context_;
    Metrics metrics_;
    std::atomic<bool> draining_{false};
    std::atomic<std::uint64_t> nextRequestId_{1};
};

Response ProblemResponse(const Problem& problem);

}  // namespace server
