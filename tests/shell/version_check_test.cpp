// native-only: answers from a loopback HTTP server.
// The version check against a published value served on the loopback: which popup, in which language,
// and nothing at all for any answer that is not a plain version text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/application.h"
#include "platform/services/service_addresses.h"
#include "platform/ui/label.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"
#include "support/loopback_http_server.h"

namespace {

// A JSON string of the text, built up in steps (a literal plus a string trips a false warning of g++ 12
// at -O2).
std::string Quoted(std::string_view text) {
    // The count-and-character constructor makes a string holding one quote. The text goes in
    // without escaping, so it must contain no quote or backslash: 1.0.0 becomes seven characters,
    // quotes included.
    std::string json(1, '"');
    json.append(text);
    json.push_back('"');
    return json;
}

struct VersionCheck : GameFixture {
    void SetUp() override {}  // each test publishes its value first
    void TearDown() override {
        // A test that has already called EndGame gets here with nothing left to release, and the
        // second reset does no harm. The endpoint is shared by the whole program, so it is cleared
        // for the next test.
        EndGame();
        services::ServiceAddresses::SetDatabaseEndpoint("");
    }
    // Ends the game a row published to, so the next row starts a fresh one.
    void EndGame() { GameFixture::TearDown(); }
    // Starts the game's title against a server that publishes `reply` and waits out the logo.
    void Publish(LoopbackHttpServer::Reply reply, int lang = 0) {
        // The new server is built before the assignment destroys the previous one, and its
        // endpoint is set before the game is composed, so the check made while the logo shows
        // already finds it.
        server_ = std::make_unique<LoopbackHttpServer>(std::move(reply));
        services::ServiceAddresses::SetDatabaseEndpoint(server_->Endpoint());
        GameFixture::SetUp();
        // Set only now because GameFixture::SetUp resets ClsData and turns the debug output off;
        // earlier values would be lost.
        ClsData::PlaySetting.LangSelect = lang;
        ClsData::IsShowDebug = true;
        Scene().Answers()->SetWaitForExpected(true);
        testing::internal::CaptureStderr();
        RunSeconds(1.1);
        debug_ = testing::internal::GetCapturedStderr();
        ClsData::IsShowDebug = false;
    }
    bool PopupShown() { return Scene().Find("PanVersion") != nullptr; }
    std::string Desc() { return Find("VersionDesc").GetBehaviour<ui::Label>()->text; }
    int DebugLines() {
        int lines = 0;
        // The comparison adds 1 for a newline and 0 otherwise, so text without a final newline
        // would not count as a line.
        for (const char c : debug_) lines += c == '\n';
        return lines;
    }

    std::unique_ptr<LoopbackHttpServer> server_;
    std::string debug_;
};

TEST_F(VersionCheck, ANewerMajorOrMinorShowsItsNoticeInTheSelectedLanguage) {
    struct Row {
        const char* published;
        int lang;
        int kind;
        const char* text;
    };
    // A higher first part gives kind 2 and a higher second part kind 1, measured against 1.0.0,
    // which the next test takes as equal. Language 3 expects English, as language 0 does.
    for (const Row& row : {Row{"2.0.0", 0, 2, "There is a new version.Please upgrade."},
                           Row{"2.0.0", 1, 2, "새로운 버전이 있습니다.업그레이드 하십시오."},
                           Row{"1.1.0", 3, 1, "There is a new version.Do you want to upgrade?"},
                           Row{"1.1.0", 1, 1, "새로운 버전이 있습니다.업그레이드 하시겠습니까?"}}) {
        SCOPED_TRACE(std::string(row.published) + " lang " + std::to_string(row.lang));
        Publish({.body = Quoted(row.published)}, row.lang);
        EXPECT_EQ(server_->LastPath(), "/qrvVersion.json");
        EXPECT_EQ(ClsData::VerKind, row.kind);
        EXPECT_TRUE(ClsData::VerFlag);
        ASSERT_TRUE(PopupShown());
        EXPECT_EQ(Desc(), row.text);
        EndGame();
    }
}

TEST_F(VersionCheck, EqualOlderAndPatchVersionsShowNothing) {
    struct Row {
        const char* published;
        const char* debugLine;
    };
    // An equal version is silent even with debug on. 0.9.0 is older and 1.0.7 differs only in its
    // third part; both log one line and leave the kind at 0.
    for (const Row& row : {Row{"1.0.0", ""}, Row{"0.9.0", "VersionCheckRecv No New Version\n"},
                           Row{"1.0.7", "VersionCheckRecv New Version Ignore Update\n"}}) {
        SCOPED_TRACE(row.published);
        Publish({.body = Quoted(row.published)});
        EXPECT_FALSE(PopupShown());
        EXPECT_EQ(ClsData::VerKind, 0);
        EXPECT_EQ(debug_, row.debugLine);
        EndGame();
    }
}

TEST_F(VersionCheck, HostileOrMissingAnswersShowNothingAndLogOneDebugLine) {
    struct Row {
        const char* name;
        LoopbackHttpServer::Reply reply;
    };
    // Several rows would look newer if one check were missing: the 404 carries a well-formed
    // 9.0.0, the two long texts start with "9." and have 5002 and 72 characters before quoting,
    // and 9999999999 does not fit a 32-bit int.
    const Row rows[] = {
        {"not found", {.status = 404, .body = "\"9.0.0\""}},
        {"redirect", {.status = 301, .headers = "Location: http://127.0.0.1:1/\r\n"}},
        {"a number", {.body = "9"}},
        {"null", {.body = "null"}},
        {"huge body", {.body = Quoted("9." + std::string(5000, '0'))}},
        {"long text", {.body = Quoted("9." + std::string(70, '0'))}},
        {"a part of ten digits", {.body = "\"9999999999.0.0\""}},
        {"not digits", {.body = "\"9.0.0-beta\""}},
        {"no answer", {.closeWithoutReply = true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Publish(row.reply);
        EXPECT_FALSE(PopupShown());
        EXPECT_EQ(ClsData::VerKind, 0);
        EXPECT_EQ(DebugLines(), 1) << debug_;
        EXPECT_NE(debug_.find("VersionCheck"), std::string::npos) << debug_;
        EndGame();
    }
}

TEST_F(VersionCheck, CloseClearsTheNoticeAndUpgradeOpensTheStorePageThenQuits) {
    Publish({.body = "\"1.5.0\""});
    ASSERT_TRUE(PopupShown());
    Tap("btnVersionCancel");
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(ClsData::VerFlag);
    EXPECT_EQ(ClsData::VerKind, 0);
    EXPECT_FALSE(app::Application::QuitRequested());
    EndGame();

    std::vector<std::string> opened;
    // The opener holds a reference to the local list, so it is removed right after the tap, before
    // the list goes out of scope.
    app::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    Publish({.body = "\"3.0.0\""});
    Tap("btnVersionUpgrade");
    app::Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{services::ServiceAddresses::StorePage()});
    EXPECT_TRUE(app::Application::QuitRequested()) << "through the game's usual quit";
    // The request is kept outside the scene, so ending the game does not clear it.
    app::Application::ClearQuitRequest();
}

}  // namespace
