#include "state/log_mgr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "platform/app/local_clock.h"
#include "platform/engine/scene.h"
#include "platform/text/date_format.h"
#include "platform/text/quoted_token.h"
#include "state/cls_data.h"

namespace {

void ToConsole(const std::string& text) {
    std::cerr << text << '\n';
}

// A log that is a symbolic link is one that cannot be written: it could point at any file.
void AppendToFile(const std::string& Msg) {
    const std::string path = LogMgr::LogFilePath();
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    // A clock past the years a date holds must not cost the line itself.
    const auto now = text::DateTime::FromSecondsNearest(app::LocalClock::NowSeconds());
    const std::string line = text::FormatGeneral(now) + "::" + Msg + '\n';
    // One write: lines of two processes never interleave within a line.
    const ssize_t wrote = ::write(fd, line.data(), line.size());
    const int why = errno;
    ::close(fd);
    if (wrote != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("cannot write " + path +
                                 (wrote < 0 ? std::string(": ") + std::strerror(why) : ""));
}

}  // namespace

void LogMgr::Awake() {
    GetScene().SetErrorLog([](const std::string& text) { ShowLog(text, true, 1); });
}

std::string LogMgr::LogFilePath() {
    return ClsData::G_RootPAthpersistentDataPath + "/ErrorLog.log";
}

void LogMgr::ShowLog(const std::string& Msg, bool ShowFlag, int Level) {
    // Messages carry text from files and answers: none of it may steer the terminal or forge a line.
    const std::string line = text::EscapedControls(Msg);
    bool echoed = false;
    try {
        if (!ShowFlag) {
            if (ClsData::IsShowDebug) ToConsole(line);
            return;
        }
        echoed = ClsData::G_LogLevel >= Level && ClsData::IsShowDebug;
        if (echoed) ToConsole(line);
        if (Level == 1) AppendToFile(line);
    } catch (const std::exception& e) {
        // The entry must not be lost with its file.
        if (!echoed) ToConsole(line);
        ToConsole(std::string("Com01::ShowLog Error=") + text::EscapedControls(e.what()));
    }
}
