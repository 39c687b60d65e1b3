// The Sql of one back end's connection: every back end's connection runs statements through the same
// two calls, `Run` (rows, and the count of rows changed) and `Script` (several statements, no values).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "server/storage.h"

namespace server {

template <class Connection>
class SqlOn : public Sql {
  public:
    explicit SqlOn(Connection& connection) : connection_(connection) {}
    std::vector<SqlRow> Query(std::string_view text, const SqlParams& params) override {
        return connection_.Run(text, params, nullptr);
    }
    std::int64_t Execute(std::string_view text, const SqlParams& params) override {
        std::int64_t changed = 0;
        connection_.Run(text, params, &changed);
        return changed;
    }
    void ExecuteScript(std::string_view text) override { connection_.Script(text); }

  private:
    Connection& connection_;
};

}  // namespace server
