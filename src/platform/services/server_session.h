// The worker's side of the network games service: this device's credentials, its token and one kept
// connection, and each call of the games server's protocol as a task. Every call fails with
// ServiceFailure, with the games service's status and words a player can read.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/device_credentials.h"
#include "platform/services/games_service.h"
#include "platform/services/http_connection.h"
#include "platform/services/service_task.h"

namespace services {

struct ServiceFailure : std::runtime_error {
    ServiceFailure(Status status, const std::string& message, std::string code = "")
        : std::runtime_error(message), status(status), code(std::move(code)) {}
    Status status;
    std::string code;  // the server's name for it, when it gave one
    std::any details;  // what the caller's answer needs of a refusal (a refused link: its Linked)
};

struct SessionOptions {
    std::string url;         // the server's root, already checked
    std::string devicePath;  // the device file
    HttpLimits limits;
};

struct SignedIn {
    std::string playerId;
    std::string displayName;
};

struct Linked {
    SignedIn player;
    LinkAnswer answer;  // a refusal's details
};

class ServerSession {
  public:
    ServerSession(SessionOptions options, std::shared_ptr<const std::atomic<bool>> cancelled);

    // sign-in and linking
    Task<SignedIn> SignIn(std::string displayName);
    Task<LinkCode> CreateLinkCode();
    Task<Linked> Link(std::string code, bool replace, std::string displayName);

    // leaderboards: the first page and this player's own row, when not on it
    Task<std::vector<ScoreEntry>> Scores(std::string leaderboardId);
    Task<bool> ReportScore(std::string leaderboardId, std::int64_t score);

    // saved games
    Task<SavedGameMetadata> SaveMetadata(std::string name);
    Task<std::vector<std::uint8_t>> SaveData(std::string name, std::int64_t revision);
    Task<SavedGameMetadata> CommitSave(std::string name, std::int64_t baseRevision, SavedGameUpdate update,
                                       ConflictStrategy strategy, std::vector<std::uint8_t> data);
    Task<SavedGameSet> ReadSet();
    Task<SavedGameSetCommitted> CommitSet(SavedGameSetUpdate update);

  private:
    const DeviceCredentials& Device();
    SignedIn TakeSession(const HttpAnswer& answer);
    // Sends with the token; an expired token is renewed with the device's secret and the call sent once more.
    Task<HttpAnswer> Authorized(HttpRequest request);
    Task<HttpAnswer> Sent(HttpRequest request);

    SessionOptions options_;
    HttpConnection connection_;
    std::optional<DeviceCredentials> device_;
    std::string token_;
    std::string displayName_;
};

}  // namespace services
