// The protocol's routes, one function each; each reads the request and answers or throws Problem.
#pragma once

#include "server/context.h"
#include "server/http_message.h"
#include "server/routes.h"

namespace server {

// accounts and devices
Response CreateAccount(Context& context, const Request& request);
Response SignIn(Context& context, const Request& request);
Response SignOut(Context& context, const Request& request);
Response DeleteAccount(Context& context, const Request& request);
Response NewLinkCode(Context& context, const Request& request);
Response Link(Context& context, const Request& request);

// the leaderboard
Response ReportScore(Context& context, const Request& request, const std::string& leaderboardId);
Response ReadLeaderboard(Context& context, const Request& request, const std::string& leaderboardId);

// saved games
Response ReadSave(Context& context, const Request& request, const std::string& name);
Response WriteSave(Context& context, const Request& request, const std::string& name);
Response ReadSaveSet(Context& context, const Request& request);
Response WriteSaveSet(Context& context, const Request& request);

}  // namespace server
