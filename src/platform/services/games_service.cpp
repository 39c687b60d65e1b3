/*
 * Supplies the build's leaderboard identifier and the text names of the status values.
 */
#include "platform/services/games_service.h"

namespace services {

std::string BuildLeaderboardId() {
    return ZIBBET_LEADERBOARD_ID;
}

std::string StatusName(Status status) {
    switch (status) {
        case Status::Success:
            return "Success";
        case Status::AuthenticationError:
            return "AuthenticationError";
        case Status::BadInputError:
            return "BadInputError";
        case Status::InternalError:
            return "InternalError";
        case Status::TimeoutError:
            return "TimeoutError";
    }
    // Reached only by a value that is none of the enumerators, as each of those returns above.
    return "InternalError";
}

}  // namespace services
