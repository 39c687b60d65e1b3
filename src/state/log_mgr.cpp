/*
 * Sends a message to the console, the error log file or both, as its level and the debug settings
 * decide. Awake hands the scene a callback into the same ShowLog, so scene failures take the path
 * of direct calls.
 */
#include "state/log_mgr.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "platform/app/local_clock.h"
#include "platform/engine/scene.h"
#include "platform/text/date_format.h"
#include "state/cls_data.h"

namespace {

void ToConsole(const std::string& text) {
    std::cerr << text << '\n';
}

void AppendToFile(const std::string& Msg) {
    std::ofstream file(LogMgr::LogFilePath(), std::ios::app | std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + LogMgr::LogFilePath());
    // A clock past the years a date holds must not cost the line itself.
    const auto now = text::DateTime::FromSecondsNearest(app::LocalClock::NowSeconds());
    file << text::FormatGeneral(now) << "::" << Msg << '\n';
    // Flushing now lets the check below see a failed write; left to the destructor, it would pass
    // unnoticed.
    file.flush();
    if (!file) throw std::runtime_error("cannot write " + LogMgr::LogFilePath());
}

}  // namespace

void LogMgr::Awake() {
    GetScene().SetErrorLog([](const std::string& text) { ShowLog(text, true, 1); });
}

std::string LogMgr::LogFilePath() {
    return ClsData::G_RootPAthpersistentDataPath + "/ErrorLog.log";
}

void LogMgr::ShowLog(const std::string& Msg, bool ShowFlag, int Level) {
    try {
        if (!ShowFlag) {
            if (ClsData::IsShowDebug) ToConsole(Msg);
            return;
        }
        // With G_LogLevel at 3, levels 1 to 3 are echoed and 4 is not.
        if (ClsData::G_LogLevel >= Level && ClsData::IsShowDebug) ToConsole(Msg);
        if (Level == 1) AppendToFile(Msg);
    } catch (const std::exception& e) {
        // Goes straight to the console, since ShowLog at level 1 would try the same file again.
        ToConsole(std::string("Com01::ShowLog Error=") + e.what());
    }
}
