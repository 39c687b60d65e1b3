/*
 * Checks how the data folder is chosen from the environment, one table row at a time. Each row
 * sets or removes both variables for its own scope, then compares the two paths or expects both
 * calls to throw. The old values come back at the end of the row, so rows do not affect each
 * other.
 */
#include "platform/app/data_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Sets or removes a variable for one scope.
class Variable {
  public:
    Variable(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        // An unset variable leaves old_ empty, which differs from one set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A copy would restore the variable a second time, at the wrong moment.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    ~Variable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataPaths, TheDataHomeFollowsTheXdgRules) {
    const struct {
        const char* name;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        const char* expected;  // nullptr: no data home
    } rows[] = {
        {"absolute XDG_DATA_HOME", "/x/data", "/home/p", "/x/data"},
        {"relative XDG_DATA_HOME is ignored", "x/data", "/home/p", "/home/p/.local/share"},
        {"empty XDG_DATA_HOME", "", "/home/p", "/home/p/.local/share"},
        {"no XDG_DATA_HOME", std::nullopt, "/home/p", "/home/p/.local/share"},
        {"absolute XDG_DATA_HOME needs no HOME", "/x/data", std::nullopt, "/x/data"},
        {"no HOME", std::nullopt, std::nullopt, nullptr},
        {"empty HOME", "relative", "", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Variable xdg("XDG_DATA_HOME", row.xdg);
        const Variable home("HOME", row.home);
        if (row.expected == nullptr) {
            EXPECT_THROW(app::DataPaths::DataHome(), std::runtime_error);
            EXPECT_THROW(app::DataPaths::GamesServicePath(), std::runtime_error);
        } else {
            EXPECT_EQ(app::DataPaths::DataHome(), row.expected);
            EXPECT_EQ(app::DataPaths::GamesServicePath(),
                      std::string(row.expected) + "/zibbet-games-service");
        }
    }
}

}  // namespace
