// The one place failures and traces go: the error log file and the debug console.
#pragma once

#include <string>

#include "platform/engine/manager.h"

class LogMgr : public engine::Manager<LogMgr> {
  public:
    // Level 1 errors always reach the file; the console echo follows G_LogLevel and IsShowDebug.
    static void ShowLog(const std::string& Msg, bool ShowFlag, int Level);
    static std::string LogFilePath();

  protected:
    // Failures of the scene's routines are logged here too, at level 1.
    void Awake() override;
};
