/*
 * Makes it possible to answer a repeated write with its first answer. KeyOf binds player, key and
 * a hash of the request together. KeptAnswer looks for a row under that player and key, and after
 * a miss KeepAnswer stores the fresh answer there for later calls.
 */
#include "server/idempotency.h"

#include "server/names.h"
#include "server/problem.h"

namespace server {
namespace {

constexpr std::int64_t kKeptMs = 24 * 3600 * 1000;

}  // namespace

KeyedRequest KeyOf(const Request& request, const std::string& playerId) {
    if (!IsIdempotencyKey(request.idempotencyKey))
        throw BadValue("writes need an Idempotency-Key of 1 to 64 letters, digits, _ or -");
    return KeyedRequest{playerId, request.idempotencyKey,
                        Sha256(request.method + "\n" + request.path + "\n" + request.body)};
}

std::optional<Response> KeptAnswer(Sql& sql, const KeyedRequest& keyed, std::int64_t nowMs) {
    // Expired rows go first, so a key older than a day counts as new and its old row cannot clash
    // with the primary key when KeepAnswer inserts.
    sql.Execute("DELETE FROM idempotency WHERE player_id = $1 AND created_ms < $2",
                {keyed.playerId, nowMs - kKeptMs});
    const auto rows = sql.Query(
        "SELECT request_hash, status, answer FROM idempotency WHERE player_id = $1 AND idem_key = $2",
        {keyed.playerId, keyed.key});
    if (rows.empty()) return std::nullopt;
    const auto hash = BlobAt(rows[0], 0);
    // The sizes are compared first because SameBytes takes one length for both buffers.
    if (hash.size() != keyed.hash.size() || !SameBytes(hash.data(), keyed.hash.data(), hash.size()))
        throw Problem(422, "idempotency.key_reused", "this Idempotency-Key came with another request");
    return JsonResponse(static_cast<int>(IntAt(rows[0], 1)), TextAt(rows[0], 2));
}

void KeepAnswer(Sql& sql, const KeyedRequest& keyed, const Response& answer, std::int64_t nowMs) {
    sql.Execute(
        "INSERT INTO idempotency (player_id, idem_key, request_hash, status, answer, created_ms) "
        "VALUES ($1, $2, $3, $4, $5, $6)",
        {keyed.playerId, keyed.key, Blob{{keyed.hash.begin(), keyed.hash.end()}}, std::int64_t{answer.status},
         answer.body, nowMs});
}

}  // namespace server
