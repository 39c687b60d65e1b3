/*
 * Feeds short command scripts to a ScriptRunner on the fixture's live scene and checks the exit
 * code, the printed output and the error text; the last test covers the parsing of the command
 * line. Run connects the runner's dump and quit hooks to DumpState and RunQuitHandling. The scene
 * and both output streams outlive a single Run, so game time and earlier text carry over between
 * scripts of one test, and rows that read the errors empty that stream first.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"
#include "app/scene_composition.h"
#include "app/state_dump.h"
#include "platform/headless/script_runner.h"
#include "platform/ui/panel.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

struct Runner : GameFixture {
    // Makes a new runner for each script, so line numbers in messages start at 1 again although
    // the scene goes on from where it was.
    int Run(const std::string& script) {
        headless::ScriptHooks hooks;
        hooks.dump = [this] { return DumpState(Scene()); };
        hooks.quit = [this] { RunQuitHandling(Scene()); };
        headless::ScriptRunner runner(Scene(), hooks, out, err);
        std::istringstream in(script);
        return runner.Run(in);
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(Runner, ScriptDrivesTheGameAndPrintsLabelsAndState) {
    // The last line names an object that does not exist. Reaching it would give an error and
    // another exit code, so code 0 shows that quit ends the script at once.
    EXPECT_EQ(Run("# a comment\nwait 1.1\ntap BtnStart\nwait 2\ntext LblBattleMaxFloor\ndump\nquit\ntext "
                  "Missing\n"),
              0);
    std::istringstream lines(out.str());
    std::string label;
    std::string dump;
    std::getline(lines, label);
    // The dump has to be a single line, because reading stops at the first line break.
    std::getline(lines, dump);
    EXPECT_EQ(label, "Best: 1");
    EXPECT_EQ(dump.front(), '{');
    EXPECT_NE(dump.find("\"G_CurrFloor\":1"), std::string::npos);
    EXPECT_NE(dump.find("\"G_Money\":\"1000000\""), std::string::npos) << "big integers are decimal strings";
    // The two waits add up: 1.1 + 2 = 3.1 seconds.
    EXPECT_NE(dump.find("\"gameTime\":3.1"), std::string::npos);
    EXPECT_NE(dump.find("\"name\":\"EnemyUnit02\",\"shown\":true"), std::string::npos);
    EXPECT_TRUE(err.str().empty()) << "nothing runs after quit";
}

TEST_F(Runner, ErrorsNameTheLineAndExitWithTwo) {
    struct Row {
        const char* script;
        const char* message;
    };
    for (const Row& row : {Row{"frames 2\ntap Nowhere\n", "script line 2: no shown object named \"Nowhere\""},
                           Row{"wait soon\n", "script line 1: wait needs a number of seconds"},
                           Row{"\n\njump\n", "script line 3: unknown command \"jump\""},
                           Row{"text SprLogo\n", "script line 1: \"SprLogo\" is not a label"}}) {
        SCOPED_TRACE(row.script);
        err.str("");
        EXPECT_EQ(Run(row.script), 2);
        EXPECT_NE(err.str().find(row.message), std::string::npos) << err.str();
    }
}

TEST_F(Runner, TapsReachOnlyWhatAClickWould) {
    struct Row {
        const char* script;
        const char* message;
    };
    // Three different reasons to refuse a tap: the object takes none, it lies off screen, or
    // something else lies over it at that point.
    const Row rows[] = {
        {"tap LblTitle\n", "script line 1: tap LblTitle: \"LblTitle\" does not take taps"},
        {"tap SprBtnCreateNemo\n", "script line 1: tap SprBtnCreateNemo: \"SprBtnCreateNemo\" is off screen"},
        {"frames 1\ntap BtnStart\n", "script line 2: tap BtnStart: \"BtnStart\" is covered by \"Cover\""},
    };
    RunSeconds(1.1);  // past the logo
    // The cover shares the button's parent and position and is 100 by 50, so it takes the point
    // where the button would be tapped.
    auto& cover = Find("_PanStart").CreateChild("Cover");
    cover.localPosition = Find("BtnStart").localPosition;
    cover.AddBehaviour<ui::Panel>(100, 50);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        err.str("");
        EXPECT_EQ(Run(row.script), 2);
        EXPECT_NE(err.str().find(row.message), std::string::npos) << err.str();
    }
    EXPECT_FALSE(ClsData::G_GameStartFlag) << "the covered start button got no tap";

    // With only the cover switched off the same tap goes through, so the refusal came from the
    // cover and not from the button.
    cover.SetActive(false);
    EXPECT_EQ(Run("tap BtnStart\n"), 0) << err.str();
    EXPECT_TRUE(ClsData::G_GameStartFlag);
}

TEST(CommandLine, OptionsAndTheirErrors) {
    const auto options =
        ParseCommandLine({"--headless", "--seed", "42", "--now", "2026-12-22 10:00:00", "--script", "-"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_TRUE(options.nowLocalSeconds.has_value());
    EXPECT_FALSE(options.dbEndpoint.has_value());
    EXPECT_EQ(ParseCommandLine({"--db-endpoint", "http://127.0.0.1:9"}).dbEndpoint, "http://127.0.0.1:9");
    // Values that are missing or cannot be read are refused, as are unknown names and wrong
    // combinations: --headless with neither a script nor a simulation, and a script together with
    // a simulation.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--headless"},
                                                {"--seed", "x"},
                                                {"--now", "yesterday"},
                                                {"--lang", "fr"},
                                                {"--data-dir"},
                                                {"--db-endpoint"},
                                                {"--unknown"},
                                                {"--headless", "--script", "a", "--simulate", "5"}}) {
        EXPECT_THROW(ParseCommandLine(bad), std::invalid_argument) << bad.front();
    }
}

}  // namespace
