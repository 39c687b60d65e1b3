/*
 * Control text is parsed into rules, and Judge applies them to one call, given its kind and its
 * ordinal, to decide whether it fails, never answers or waits some frames. The first test checks
 * verdicts from one set of rules, the second the exact error text for lines that do not parse.
 */
#include "platform/services/service_control.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using services::ServiceCall;

TEST(ServiceControl, RulesSayWhichCallFailsHangsOrWaits) {
    // A rule without a call number holds for every call of that kind, and a delay without a call
    // holds for all kinds. Comments and blank lines yield no rule.
    const auto rules = services::ParseControlText(
        "# a test's wishes\n"
        "fail read 8\n"
        "never commit   # every commit\n"
        "\n"
        "delay 30\n"
        "delay 45 open 2\n");
    // Effects are judged separately, so the 8th read both fails and has the general delay of 30.
    // When two delays match, the longer one wins: the 2nd open gets 45, not 30 or their sum of 75.
    const struct {
        const char* name;
        ServiceCall call;
        int ordinal;
        bool fail, never;
        int delay;
    } rows[] = {
        {"the 7th read", ServiceCall::Read, 7, false, false, 30},
        {"the 8th read", ServiceCall::Read, 8, true, false, 30},
        {"the 9th read", ServiceCall::Read, 9, false, false, 30},
        {"any commit", ServiceCall::Commit, 3, false, true, 30},
        {"the 2nd open waits the longer delay", ServiceCall::Open, 2, false, false, 45},
        {"the 1st open", ServiceCall::Open, 1, false, false, 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const services::Verdict verdict = services::Judge(rules, row.call, row.ordinal);
        EXPECT_EQ(verdict.fail, row.fail);
        EXPECT_EQ(verdict.never, row.never);
        EXPECT_EQ(verdict.delayFrames, row.delay);
    }
    EXPECT_FALSE(services::Judge({}, ServiceCall::SignIn, 1).fail);
}

TEST(ServiceControl, ALineItDoesNotUnderstandIsNamedByNumber) {
    // Lines are counted from 1, and the good first line in the first row shows that the number
    // belongs to the faulty line.
    const struct {
        const char* text;
        const char* says;
    } rows[] = {
        {"fail read\nexplode read\n", "control file line 2: unknown action 'explode' (fail, never or delay)"},
        {"fail\n", "control file line 1: fail needs a call"},
        {"fail reed\n", "control file line 1: unknown call 'reed'"},
        {"fail read 0\n", "control file line 1: '0' is not a call number from 1"},
        {"delay -3\n", "control file line 1: delay needs a number of frames"},
        {"delay 99999999999\n", "control file line 1: delay needs a number of frames"},
        {"never open 2 3\n", "control file line 1: too many words"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            services::ParseControlText(row.text);
            // Reaching this line means that nothing was thrown. An exception of another type is
            // not caught here and fails the test through the framework.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), row.says);
        }
    }
}

}  // namespace
