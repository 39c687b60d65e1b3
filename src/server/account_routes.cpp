/*
 * Handles the account requests: creating an account for a device, signing in and out, deleting an
 * account, and moving a device to another account with a link code. A device row ties a device id
 * to one player and holds a secret hash and a generation number, which goes into each session
 * answer. Handlers that take device credentials validate the body and apply the rate limits before
 * any SQL runs. Failures are thrown as problems, which also skips the steps after the storage
 * call. When a handler has changed device rows, it reports the device ids to context.devices once
 * the write has returned.
 */
#include "server/handlers.h"
#include "server/json_body.h"
#include "server/link_code.h"
#include "server/names.h"
#include "server/problem.h"

namespace server {
namespace {

// Holds only the hash of the secret; the decoded secret does not outlive ReadCredentials.
struct DeviceCredentials {
    std::string deviceId;
    Digest secretHash;
};

DeviceCredentials ReadCredentials(const Fields& fields) {
    DeviceCredentials credentials;
    credentials.deviceId = fields.Text("device_id", 64);
    if (!IsDeviceId(credentials.deviceId)) throw BadValue("'device_id' must be a lowercase UUIDv4");
    const auto secret = DeviceSecret(fields.Text("secret", 64));
    if (!secret) throw BadValue("'secret' must be 32 bytes in base64url without padding");
    // The hash covers the decoded bytes, not the base64url text. Stored hashes were made this way,
    // so hashing anything else here would reject the devices already registered.
    credentials.secretHash =
        Sha256(std::string_view(reinterpret_cast<const char*>(secret->data()), secret->size()));
    return credentials;
}

// The sizes are compared first because SameBytes is told to read offered.size() bytes from both
// sides, and a stored blob may be shorter. The problem is the same one SignIn throws for an
// unknown device, so the answer does not tell which of the two was wrong.
void CheckSecret(const std::vector<std::uint8_t>& stored, const Digest& offered) {
    if (stored.size() != offered.size() || !SameBytes(stored.data(), offered.data(), offered.size()))
        throw Problem(401, "auth.bad_device_credentials", "unknown device or wrong secret");
}

// Two limits with separate keys: changing the device id on every request still uses up the
// address's share, and changing the address still uses up the device's.
void LimitSignIn(Context& context, const Request& request, const std::string& deviceId) {
    Limit(context, limits::kSignInPerDevice, deviceId, request.nowMs);
    Limit(context, limits::kSignInPerAddress, request.peer, request.nowMs);
}

Response NoContent() {
    Response response;
    response.status = 204;
    return response;
}

}  // namespace

// Can be repeated: a known device with the right secret gets 200 and a session for the account it
// already has, with the name updated, while a new device gets 201. A client that lost the first
// answer can therefore send the same request again without ending up with two accounts.
Response CreateAccount(Context& context, const Request& request) {
    const auto body = ParseObject(request.body);
    const Fields fields(body, {"device_id", "secret", "display_name"});
    const DeviceCredentials credentials = ReadCredentials(fields);
    const std::string name = CleanDisplayName(fields.Text("display_name", 1024));
    LimitSignIn(context, request, credentials.deviceId);

    int status = 200;
    nlohmann::json answer;
    context.storage.Write([&](Sql& sql) {
        const auto devices =
            sql.Query("SELECT player_id, secret_hash, generation FROM devices WHERE device_id = $1",
                      {credentials.deviceId});
        if (!devices.empty()) {
            CheckSecret(BlobAt(devices[0], 1), credentials.secretHash);
            const std::string playerId = TextAt(devices[0], 0);
            sql.Execute("UPDATE accounts SET display_name = $1 WHERE player_id = $2", {name, playerId});
            answer = SessionAnswer(context, playerId, name, credentials.deviceId, IntAt(devices[0], 2),
                                   request.nowMs);
            return;
        }
        // Counted only on the path that makes an account, so repeats from a known device leave
        // this allowance alone.
        Limit(context, limits::kAccountsPerAddress, request.peer, request.nowMs);
        // 16 random bytes become a player id of 32 hex digits.
        const Bytes id = RandomBytes(16);
        const std::string playerId = Hex(id.data(), id.size());
        sql.Execute("INSERT INTO accounts (player_id, display_name, created_ms) VALUES ($1, $2, $3)",
                    {playerId, name, request.nowMs});
        // The generation starts at 0 and must match the 0 given to SessionAnswer below.
        sql.Execute(
            "INSERT INTO devices (device_id, player_id, secret_hash, generation, created_ms) VALUES ($1, $2, "
            "$3, 0, $4)",
            {credentials.deviceId, playerId,
             Blob{{credentials.secretHash.begin(), credentials.secretHash.end()}}, request.nowMs});
        answer = SessionAnswer(context, playerId, name, credentials.deviceId, 0, request.nowMs);
        status = 201;
    });
    context.devices.Changed(credentials.deviceId);
    return JsonResponse(status, answer.dump());
}

// Unlike CreateAccount, an unknown device is refused here with 401, and the display name may be
// left out.
Response SignIn(Context& context, const Request& request) {
    const auto body = ParseObject(request.body);
    const Fields fields(body, {"device_id", "secret", "display_name"});
    const DeviceCredentials credentials = ReadCredentials(fields);
    const auto offeredName = fields.OptionalText("display_name", 1024);
    const std::optional<std::string> name =
        offeredName ? std::optional<std::string>(CleanDisplayName(*offeredName)) : std::nullopt;
    LimitSignIn(context, request, credentials.deviceId);

    nlohmann::json answer;
    const auto work = [&](Sql& sql) {
        const auto devices = sql.Query(
            "SELECT d.player_id, d.secret_hash, d.generation, a.display_name FROM devices d "
            "JOIN accounts a ON a.player_id = d.player_id WHERE d.device_id = $1",
            {credentials.deviceId});
        if (devices.empty())
            throw Problem(401, "auth.bad_device_credentials", "unknown device or wrong secret");
        CheckSecret(BlobAt(devices[0], 1), credentials.secretHash);
        const std::string playerId = TextAt(devices[0], 0);
        if (name)
            sql.Execute("UPDATE accounts SET display_name = $1 WHERE player_id = $2", {*name, playerId});
        // The row was read before the update, so its name column is out of date when a new name
        // came with the request; hence the choice between the two.
        answer = SessionAnswer(context, playerId, name ? *name : TextAt(devices[0], 3), credentials.deviceId,
                               IntAt(devices[0], 2), request.nowMs);
    };
    // The work writes only when a name was sent, so this condition must stay in step with the one
    // inside the lambda. Any further write added there would also run under Read.
    if (name) {
        context.storage.Write(work);
    } else {
        context.storage.Read(work);
    }
    return JsonResponse(200, answer.dump());
}

// Raises the generation of the calling device alone; sessions handed out before were built with
// the lower number. Other devices of the same account keep theirs.
Response SignOut(Context& context, const Request& request) {
    const Caller caller = Authenticate(context, request);
    context.storage.Write([&](Sql& sql) {
        sql.Execute("UPDATE devices SET generation = generation + 1 WHERE device_id = $1", {caller.deviceId});
    });
    context.devices.Changed(caller.deviceId);
    return NoContent();
}

Response DeleteAccount(Context& context, const Request& request) {
    const Caller caller = Authenticate(context, request);
    // Collected before the rows are deleted, because the notifications after the write still need
    // the ids.
    std::vector<std::string> devices;
    context.storage.Write([&](Sql& sql) {
        for (const SqlRow& row :
             sql.Query("SELECT device_id FROM devices WHERE player_id = $1", {caller.playerId}))
            devices.push_back(TextAt(row, 0));
        // Table names cannot be bound as parameters, so they are joined into the text from this
        // fixed list, while the player id is bound. The accounts row goes last, after the rows
        // that refer to its player.
        for (const char* table : {"idempotency", "saves", "scores", "link_codes", "devices", "accounts"})
            sql.Execute(std::string("DELETE FROM ") + table + " WHERE player_id = $1", {caller.playerId});
    });
    for (const std::string& device : devices) context.devices.Changed(device);
    // The rankings are held apart from the tables, so the player is taken out of each configured
    // leaderboard separately.
    for (const std::string& leaderboard : context.settings.leaderboards)
        context.ranks.Remove(leaderboard, caller.playerId);
    return NoContent();
}

Response NewLinkCode(Context& context, const Request& request) {
    const Caller caller = Authenticate(context, request);
    // An empty body counts as an empty object, so a client may post nothing at all.
    const auto body = ParseObject(request.body.empty() ? "{}" : request.body);
    const Fields fields(body, {});
    std::string code;
    context.storage.Write([&](Sql& sql) {
        // Leaves a player at most one unused code. An older code stays in the table marked used,
        // so Link answers 410 for it rather than 404.
        sql.Execute("UPDATE link_codes SET used = 1 WHERE player_id = $1 AND used = 0", {caller.playerId});
        // Codes stay for a day (86,400,000 ms) past their expiry, which lets Link tell an expired
        // code from one that never existed.
        sql.Execute("DELETE FROM link_codes WHERE expires_ms < $1", {request.nowMs - 24 * 3600 * 1000});
        // Used and expired codes still in the table count as taken, so a new code never matches an
        // old row.
        do {
            code = server::NewLinkCode();
        } while (!sql.Query("SELECT 1 FROM link_codes WHERE code = $1", {code}).empty());
        sql.Execute("INSERT INTO link_codes (code, player_id, expires_ms, used) VALUES ($1, $2, $3, 0)",
                    {code, caller.playerId, request.nowMs + context.settings.linkCodeLifetimeMs});
    });
    // The table keeps the plain code and the answer its display form. The lifetime is cut to whole
    // seconds: 90,500 ms is reported as 90.
    const nlohmann::json answer{{"code", ShowLinkCode(code)},
                                {"expires_in", context.settings.linkCodeLifetimeMs / 1000}};
    return JsonResponse(201, answer.dump());
}

Response Link(Context& context, const Request& request) {
    const auto body = ParseObject(request.body);
    const Fields fields(body, {"device_id", "secret", "code", "on_existing", "display_name"});
    const DeviceCredentials credentials = ReadCredentials(fields);
    const std::string onExisting = fields.Text("on_existing", 16);
    if (onExisting != "fail" && onExisting != "move")
        throw BadValue("'on_existing' must be \"fail\" or \"move\"");
    if (fields.Has("display_name")) CleanDisplayName(fields.Text("display_name", 1024));
    const std::string codeText = fields.Text("code", 64);

    // The prefixes keep addresses and device ids apart, as both are counted under the same limit.
    const std::string byAddress = "address|" + request.peer;
    const std::string byDevice = "device|" + credentials.deviceId;
    for (const std::string& key : {byAddress, byDevice})
        if (const int wait = context.limits.RefusedFor(limits::kWrongLinkCodes, key, request.nowMs))
            throw RateLimited(limits::kWrongLinkCodes.name, wait);
    LimitSignIn(context, request, credentials.deviceId);
    // Used for malformed and unknown codes alike. It records the miss under both keys and returns
    // the problem for the caller to throw. Used and expired codes answer 410 and are not recorded.
    const auto wrongCode = [&] {
        context.limits.Record(limits::kWrongLinkCodes, byAddress, request.nowMs);
        context.limits.Record(limits::kWrongLinkCodes, byDevice, request.nowMs);
        return Problem(404, "link.code_wrong", "no such link code");
    };
    const auto code = ParseLinkCode(codeText);
    if (!code) throw wrongCode();

    nlohmann::json answer;
    context.storage.Write([&](Sql& sql) {
        const auto codes =
            sql.Query("SELECT player_id, expires_ms, used FROM link_codes WHERE code = $1", {*code});
        if (codes.empty()) throw wrongCode();
        if (IntAt(codes[0], 2) != 0) throw Problem(410, "link.code_used", "the link code was used already");
        // The expiry moment itself is too late: with expires_ms 5000, a request at 4999 passes and
        // one at 5000 is refused.
        if (IntAt(codes[0], 1) <= request.nowMs)
            throw Problem(410, "link.code_expired", "the link code has expired");
        const std::string target = TextAt(codes[0], 0);

        std::int64_t generation = 0;
        const auto devices =
            sql.Query("SELECT player_id, secret_hash, generation FROM devices WHERE device_id = $1",
                      {credentials.deviceId});
        if (devices.empty()) {
            sql.Execute(
                "INSERT INTO devices (device_id, player_id, secret_hash, generation, created_ms) "
                "VALUES ($1, $2, $3, 0, $4)",
                {credentials.deviceId, target,
                 Blob{{credentials.secretHash.begin(), credentials.secretHash.end()}}, request.nowMs});
        } else {
            // A known device must prove its secret before it can be moved to another account.
            CheckSecret(BlobAt(devices[0], 1), credentials.secretHash);
            generation = IntAt(devices[0], 2);
            const std::string current = TextAt(devices[0], 0);
            if (current != target) {
                // The -1 separates no score from a score of 0: a best of 0 counts as progress, -1
                // does not. The summary sent to the client turns -1 back into 0.
                const auto summary = sql.Query(
                    "SELECT (SELECT COUNT(*) FROM saves WHERE player_id = $1), "
                    "(SELECT COALESCE(MAX(played_time_ms), 0) FROM saves WHERE player_id = $1), "
                    "(SELECT COALESCE(MAX(score), -1) FROM scores WHERE player_id = $1 AND leaderboard_id = "
                    "$2)",
                    {current, std::string("top_wave")});
                const std::int64_t saves = IntAt(summary[0], 0);
                const std::int64_t best = IntAt(summary[0], 2);
                if ((saves > 0 || best >= 0) && onExisting == "fail") {
                    Problem problem(409, "link.device_has_progress",
                                    "this device has progress on another account");
                    problem.extra["summary"] = {{"best_score", std::max<std::int64_t>(0, best)},
                                                {"played_time_ms", IntAt(summary[0], 1)},
                                                {"saves", saves}};
                    // Thrown before anything is written, so the code stays unused and the client
                    // can send it again with "move".
                    throw problem;
                }
                // Sessions of the former account were built with the old number, so moving a
                // device at generation 4 continues at 5. The former account's own rows stay as
                // they are.
                ++generation;
                sql.Execute("UPDATE devices SET player_id = $1, generation = $2 WHERE device_id = $3",
                            {target, generation, credentials.deviceId});
            }
        }
        // Also reached when the device already belongs to the target; the code is spent, but the
        // generation stays.
        sql.Execute("UPDATE link_codes SET used = 1 WHERE code = $1", {*code});
        const auto names = sql.Query("SELECT display_name FROM accounts WHERE player_id = $1", {target});
        answer = SessionAnswer(context, target, names.empty() ? "Player" : TextAt(names[0], 0),
                               credentials.deviceId, generation, request.nowMs);
    });
    context.devices.Changed(credentials.deviceId);
    return JsonResponse(200, answer.dump());
}

}  // namespace server
