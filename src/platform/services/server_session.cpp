/*
 * Speaks JSON over HTTP with the games server for sign-in, linking, leaderboards and saved games,
 * as coroutines. A call builds a Request, sends it through Authorized, or through Sent when the
 * body carries the device's own credentials, and reads the answer with Parsed and Member.
 * Transport failures, refusals and answers of the wrong shape all reach the caller as
 * ServiceFailure. SignIn or Link must succeed first, since they fill the token_ that Authorized
 * sends; Authorized renews an expired token by itself.
 */
#include "platform/services/server_session.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/services/base64.h"
#include "platform/services/random_text.h"
#include "platform/services/service_files.h"

namespace services {
namespace {

using nlohmann::json;

constexpr int kMaxAnswerDepth = 6;
// The largest 32-bit signed value, 2147483647. ReportScore spells the number out in its message,
// so the two change together.
constexpr std::int64_t kMaxScore = std::numeric_limits<std::int32_t>::max();

// A call, not a braced request: GCC 12 cannot compile an awaiting expression that holds a braced list.
HttpRequest Request(std::string method, std::string path, std::vector<std::string> headers,
                    std::string body) {
    return {std::move(method), std::move(path), std::move(headers), std::move(body)};
}

// Used for a successful answer of the wrong shape, which is the server's doing and so an
// InternalError, not a BadInputError.
[[noreturn]] void NotUnderstood(const std::string& what) {
    throw ServiceFailure(Status::InternalError, "the games server's answer is not understood (" + what + ")");
}

json Parsed(const HttpAnswer& answer) {
    try {
        return ParseBoundedJson(answer.body, kMaxAnswerDepth);
    } catch (const std::runtime_error& e) {
        NotUnderstood(e.what());
    }
}

// Reads a required field, with T choosing the type test: text, true or false, and otherwise a
// whole number, so 3.0 or "3" is refused for a number. Fields nobody asks for are ignored.
template <class T>
T Member(const json& object, const char* name) {
    // Must come before the lookup: indexing a const json by a key it lacks is undefined behaviour.
    if (!object.is_object() || !object.contains(name)) NotUnderstood(std::string("no ") + name);
    const json& value = object[name];
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) NotUnderstood(std::string(name) + " is not a text");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) NotUnderstood(std::string(name) + " is not true or false");
    } else {
        if (!value.is_number_integer()) NotUnderstood(std::string(name) + " is not a whole number");
    }
    return value.get<T>();
}

std::vector<std::uint8_t> DecodedData(const json& object, const char* name) {
    std::optional<std::vector<std::uint8_t>> bytes = DecodeBase64(Member<std::string>(object, name));
    if (!bytes) NotUnderstood(std::string(name) + " is not base64");
    return std::move(*bytes);
}

SavedGameMetadata Metadata(const json& object) {
    SavedGameMetadata metadata;
    metadata.name = Member<std::string>(object, "name");
    metadata.description = Member<std::string>(object, "description");
    metadata.playedTimeMillis = Member<std::int64_t>(object, "played_time_ms");
    metadata.revision = Member<std::int64_t>(object, "revision");
    return metadata;
}

ScoreEntry Entry(const json& row) {
    return {Member<int>(row, "rank"), Member<std::string>(row, "player_id"),
            Member<std::string>(row, "display_name"), Member<std::int64_t>(row, "score"),
            Member<std::string>(row, "formatted")};
}

// Any strategy other than UseMostRecentlySaved is sent as longest_playtime, so a new strategy
// needs its own case here.
const char* PolicyName(ConflictStrategy strategy) {
    return strategy == ConflictStrategy::UseMostRecentlySaved ? "most_recent" : "longest_playtime";
}

// HTTP entity tags carry their quotes, so revision 7 becomes If-Match: "7".
std::string Quoted(std::int64_t revision) {
    return "If-Match: \"" + std::to_string(revision) + "\"";
}

// A negative number of seconds means there is no hint to add; 0 still adds "try again in 0 s".
std::string WithRetryHint(std::string message, long retryAfterSeconds) {
    if (retryAfterSeconds >= 0) message += "; try again in " + std::to_string(retryAfterSeconds) + " s";
    return message;
}

// Codes that have nothing to do with linking give None, which tells Refused to attach no link
// details.
LinkRefusal RefusalOf(const std::string& code) {
    if (code == "link.code_wrong") return LinkRefusal::CodeWrong;
    if (code == "link.code_used") return LinkRefusal::CodeUsed;
    if (code == "link.code_expired") return LinkRefusal::CodeExpired;
    if (code == "link.device_has_progress") return LinkRefusal::DeviceHasProgress;
    if (code == "rate.limited") return LinkRefusal::TooManyTries;
    return LinkRefusal::None;
}

// A failed answer as the games service's status: the server's problem text when it gave one.
[[noreturn]] void Refused(const HttpAnswer& answer) {
    std::string code;
    std::string words = "HTTP status " + std::to_string(answer.status);
    // Parses without throwing, as an error answer may come with any body. When it is not a JSON
    // object, the HTTP status stays as the words and `code` stays empty.
    const json problem = json::parse(answer.body, nullptr, false);
    if (problem.is_object()) {
        if (problem.contains("code") && problem["code"].is_string())
            code = problem["code"].get<std::string>();
        // The more specific detail wins over the title; an empty text counts as missing.
        for (const char* name : {"detail", "title"}) {
            if (problem.contains(name) && problem[name].is_string() &&
                !problem[name].get<std::string>().empty()) {
                words = problem[name].get<std::string>();
                break;
            }
        }
    }
    // A busy server (429, 503) is a time-out to the game: the same call may pass later.
    Status status = Status::InternalError;
    // The order matters: 401, 408 and 429 must be sorted out before the general 4xx case would
    // make them BadInputError. What is left, such as 500, stays an InternalError.
    if (answer.status == 401)
        status = Status::AuthenticationError;
    else if (answer.status == 429 || answer.status == 503 || answer.status == 408 || answer.status == 504)
        status = Status::TimeoutError;
    else if (answer.status >= 400 && answer.status < 500)
        status = Status::BadInputError;
    ServiceFailure failure(
        status, WithRetryHint("the games server refused: " + words, answer.retryAfterSeconds), code);
    // A refusal other than None needs a code, and a code is read only from an object, so `problem`
    // can be searched here without another check.
    if (const LinkRefusal refusal = RefusalOf(code); refusal != LinkRefusal::None) {
        LinkAnswer link{refusal};
        // Only this refusal carries a summary, which tells the game what progress the device
        // holds: best score, played time and number of saves.
        if (refusal == LinkRefusal::DeviceHasProgress && problem.contains("summary")) {
            const json& summary = problem["summary"];
            link.bestScore = Member<std::int64_t>(summary, "best_score");
            link.playedTimeMillis = Member<std::int64_t>(summary, "played_time_ms");
            link.saves = Member<int>(summary, "saves");
        }
        // The player part stays empty because nobody was signed in by a refused link.
        failure.details = Linked{{}, link};
    }
    throw failure;
}

}  // namespace

// The url and limits are read from options_, since the parameter has been moved from by then. This
// needs options_ to be declared before connection_ in the class.
ServerSession::ServerSession(SessionOptions options, std::shared_ptr<const std::atomic<bool>> cancelled)
    : options_(std::move(options)), connection_(options_.url, options_.limits, std::move(cancelled)) {}

// Loads or creates the credentials at first use and keeps them for the session. When that fails,
// device_ stays empty, so the next call tries again.
const DeviceCredentials& ServerSession::Device() {
    if (!device_) {
        try {
            device_ = LoadOrCreateDeviceCredentials(options_.devicePath);
        } catch (const std::runtime_error& e) {
            throw ServiceFailure(Status::InternalError, e.what());
        }
    }
    return *device_;
}

// Returns 2xx answers only and throws for everything else, so callers go straight to the body. The
// request is taken by value to live in the coroutine across the wait.
Task<HttpAnswer> ServerSession::Sent(HttpRequest request) {
    HttpAnswer answer = co_await Transfer(connection_, std::move(request));
    switch (answer.failure) {
        case HttpAnswer::Failure::None:
            break;
        case HttpAnswer::Failure::CannotConnect:
            throw ServiceFailure(Status::InternalError, "cannot reach the games server at " + options_.url +
                                                            " (" + answer.failureText + ")");
        case HttpAnswer::Failure::TimedOut:
            throw ServiceFailure(Status::TimeoutError,
                                 "the games server did not answer in time (" + answer.failureText + ")");
        case HttpAnswer::Failure::TooLarge:
        case HttpAnswer::Failure::Cancelled:
        case HttpAnswer::Failure::Other:
            throw ServiceFailure(Status::InternalError,
                                 "the games server cannot be used (" + answer.failureText + ")");
    }
    // The connection worked but the server said no, so the failure gets its status and code from
    // the answer itself. Redirects (3xx) end here too.
    if (answer.status < 200 || answer.status > 299) Refused(answer);
    co_return answer;
}

// Besides returning the player, this replaces token_, so calls made afterwards act for the account
// in this answer.
SignedIn ServerSession::TakeSession(const HttpAnswer& answer) {
    const json body = Parsed(answer);
    token_ = Member<std::string>(body, "token");
    return {Member<std::string>(body, "player_id"), Member<std::string>(body, "display_name")};
}

// Sends with the session's token and, when the server calls it expired, signs in anew and sends
// once more. A second failure goes to the caller, so this cannot loop.
Task<HttpAnswer> ServerSession::Authorized(HttpRequest request) {
    if (token_.empty())
        throw ServiceFailure(Status::AuthenticationError, "not signed in to the games server");
    request.headers.push_back("Authorization: Bearer " + token_);
    try {
        // Sends a copy, since the request is needed again if the token has expired.
        HttpAnswer answer = co_await Sent(request);
        co_return answer;
    } catch (const ServiceFailure& failure) {
        // Any other refusal would come back the same after a new sign-in, so it is passed on.
        if (failure.code != "auth.token_expired") throw;
    }
    // Renewed out here: a coroutine cannot wait inside a handler.
    co_await SignIn(displayName_);
    // The token header was added last, so back() is that one and headers such as the idempotency
    // key stay as they were.
    request.headers.back() = "Authorization: Bearer " + token_;
    HttpAnswer answer = co_await Sent(std::move(request));
    co_return answer;
}

// sign-in and linking

Task<SignedIn> ServerSession::SignIn(std::string displayName) {
    // Kept so that Authorized can sign in again later under the same name.
    displayName_ = displayName;
    // Must be worked out before Device() runs, as that creates the file when there is none and
    // would make every device look known. A path that cannot be checked counts as unknown.
    const bool known = device_.has_value() || [&] {
        std::error_code ignored;
        return std::filesystem::exists(options_.devicePath, ignored);
    }();
    const DeviceCredentials& device = Device();
    const std::string body =
        json{{"device_id", device.deviceId}, {"secret", device.secret}, {"display_name", displayName}}.dump();
    // A device seen before gets a session; one the server does not know yet (a new file, or a
    // server started afresh) registers, which returns its account when it already has one.
    if (known) {
        try {
            const HttpAnswer session = co_await Sent(Request("POST", "/v1/sessions", {}, body));
            co_return TakeSession(session);
        } catch (const ServiceFailure& failure) {
            // Only credentials the server does not accept lead on to registering. A time-out or a
            // busy server must not, so those failures are passed on.
            if (failure.code != "auth.bad_device_credentials") throw;
        }
    }
    const HttpAnswer account = co_await Sent(Request("POST", "/v1/accounts", {}, body));
    co_return TakeSession(account);
}

// Needs a session, because the code is made for the signed-in account.
Task<LinkCode> ServerSession::CreateLinkCode() {
    const HttpAnswer answer = co_await Authorized(Request("POST", "/v1/me/link-codes", {}, "{}"));
    const json body = Parsed(answer);
    LinkCode code{Member<std::string>(body, "code"), Member<int>(body, "expires_in")};
    co_return code;
}

// Goes through Sent, not Authorized, as the device id and secret in the body stand in for a token.
// So it works before any sign-in, and its answer replaces the session held until then.
Task<Linked> ServerSession::Link(std::string code, bool replace, std::string displayName) {
    displayName_ = displayName;
    // Creates the credentials file when there is none, so a fresh device can link without
    // registering first.
    const DeviceCredentials& device = Device();
    const std::string body = json{
        {"device_id", device.deviceId},
        {"secret", device.secret},
        {"code", code},
        {"on_existing", replace ? "move" : "fail"},
        {"display_name",
         displayName}}.dump();
    const HttpAnswer answer = co_await Sent(Request("POST", "/v1/links", {}, body));
    Linked linked;
    linked.player = TakeSession(answer);
    co_return linked;
}

// leaderboards

Task<std::vector<ScoreEntry>> ServerSession::Scores(std::string leaderboardId) {
    const HttpAnswer answer =
        co_await Authorized(Request("GET", "/v1/leaderboards/" + leaderboardId + "?limit=100", {}, ""));
    const json body = Parsed(answer);
    // contains is false for anything but an object, so an answer that is a bare list or number is
    // refused here too.
    if (!body.contains("entries") || !body["entries"].is_array()) NotUnderstood("no entries");
    std::vector<ScoreEntry> entries;
    for (const json& row : body["entries"]) entries.push_back(Entry(row));
    // The player's own row below the first page still tells the game its best score.
    if (body.contains("me") && body["me"].is_object()) {
        ScoreEntry me = Entry(body["me"]);
        const bool listed = std::any_of(entries.begin(), entries.end(),
                                        [&](const ScoreEntry& e) { return e.userId == me.userId; });
        // With 100 rows listed and the player at rank 250, the own row becomes the 101st; at rank
        // 3 it is listed already and not repeated. A rank of 0 or less is left out.
        if (me.rank > 0 && !listed) entries.push_back(std::move(me));
    }
    co_return entries;
}

// The result is never false: a refused score ends in a ServiceFailure. Both ends of the range, 0
// and 2147483647, are accepted.
Task<bool> ServerSession::ReportScore(std::string leaderboardId, std::int64_t score) {
    if (score < 0 || score > kMaxScore)
        throw ServiceFailure(Status::BadInputError, "a score must be a whole number from 0 to 2147483647");
    const std::string body = json{{"score", score}}.dump();
    co_await Authorized(Request("POST", "/v1/leaderboards/" + leaderboardId + "/scores", {}, body));
    co_return true;
}

// saved games

Task<SavedGameMetadata> ServerSession::SaveMetadata(std::string name) {
    // Asks for the metadata alone, which spares the transfer of the data; SaveData fetches that.
    const HttpAnswer answer =
        co_await Authorized(Request("GET", "/v1/me/saves/" + name + "?fields=meta", {}, ""));
    co_return Metadata(Parsed(answer));
}

Task<std::vector<std::uint8_t>> ServerSession::SaveData(std::string name, std::int64_t revision) {
    // Revision 0 has no data to fetch, so the answer is empty without a request, even when not
    // signed in.
    if (revision == 0) co_return std::vector<std::uint8_t>{};
    // If-Match ties the read to one revision, so the data belongs to the metadata the caller
    // holds. A 412 for a save that has moved on arrives as BadInputError.
    HttpRequest request = Request("GET", "/v1/me/saves/" + name, {Quoted(revision)}, "");
    const HttpAnswer answer = co_await Authorized(std::move(request));
    const json body = Parsed(answer);
    co_return DecodedData(body, "data");
}

// Sends the revision the game started from along with the strategy, so the server can settle a
// conflict. The metadata returned is the server's and may differ from the update.
Task<SavedGameMetadata> ServerSession::CommitSave(std::string name, std::int64_t baseRevision,
                                                  SavedGameUpdate update, ConflictStrategy strategy,
                                                  std::vector<std::uint8_t> data) {
    const std::string body = json{
        {"base_revision", baseRevision},
        {"played_time_ms", update.playedTimeMillis},
        {"description", update.description},
        {"conflict_policy", PolicyName(strategy)},
        {"data",
         EncodeBase64(data)}}.dump();
    // One key for the call and its retry, so a commit that landed before its answer was lost lands once.
    const std::string key = "Idempotency-Key: " + RandomBase64Url(16);
    HttpRequest request = Request("PUT", "/v1/me/saves/" + name, {key}, body);
    const HttpAnswer sent = co_await Authorized(std::move(request));
    const json answer = Parsed(sent);
    if (!answer.contains("saved_game")) NotUnderstood("no saved_game");
    co_return Metadata(answer["saved_game"]);
}

// Reads the whole set in one answer, so its revision, played time and snapshots belong together.
Task<SavedGameSet> ServerSession::ReadSet() {
    const HttpAnswer answer = co_await Authorized(Request("GET", "/v1/me/save-set", {}, ""));
    const json body = Parsed(answer);
    SavedGameSet set;
    set.revision = Member<std::int64_t>(body, "set_revision");
    set.playedTimeMillis = Member<std::int64_t>(body, "played_time_ms");
    if (!body.contains("snapshots") || !body["snapshots"].is_array()) NotUnderstood("no snapshots");
    for (const json& snapshot : body["snapshots"])
        set.snapshots.push_back({Member<std::string>(snapshot, "name"),
                                 Member<std::string>(snapshot, "description"),
                                 DecodedData(snapshot, "data")});
    co_return set;
}

// Commits all snapshots in one request against the set's base revision, so they are not sent as
// separate commits that could fail one by one.
Task<SavedGameSetCommitted> ServerSession::CommitSet(SavedGameSetUpdate update) {
    json list = json::array();
    for (const SavedGameSnapshot& snapshot : update.snapshots)
        list.push_back({{"name", snapshot.name},
                        {"description", snapshot.description},
                        {"data", EncodeBase64(snapshot.data)}});
    const std::string body = json{
        {"base_set_revision", update.baseRevision},
        {"played_time_ms", update.playedTimeMillis},
        {"conflict_policy", PolicyName(update.strategy)},
        {"snapshots",
         std::move(list)}}.dump();
    // Made once per call and resent unchanged by Authorized, as in CommitSave; a key made per
    // attempt would let a repeat count as a new commit.
    const std::string key = "Idempotency-Key: " + RandomBase64Url(16);
    HttpRequest request = Request("PUT", "/v1/me/save-set", {key}, body);
    const HttpAnswer sent = co_await Authorized(std::move(request));
    const json answer = Parsed(sent);
    const std::string kept = Member<std::string>(answer, "kept");
    // An unknown word is refused rather than read as "held", which would tell the game its
    // progress lost. "proposed" gives true and "held" false, with the revision and played time
    // from the server either way.
    if (kept != "proposed" && kept != "held") NotUnderstood("kept is neither proposed nor held");
    SavedGameSetCommitted committed{Member<std::int64_t>(answer, "set_revision"),
                                    Member<std::int64_t>(answer, "played_time_ms"), kept == "proposed"};
    co_return committed;
}

}  // namespace services
