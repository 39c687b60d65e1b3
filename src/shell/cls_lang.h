// The shared text table in both languages, and the selected column copied into ClsData::G_Lang_S.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/manager.h"

class ClsLang : public engine::Manager<ClsLang> {
  public:
    // Builds both columns, sizes G_Lang_S to the table and fills it (SetL).
    void LoadLangData();
    // Copies the column of the selected language into G_Lang_S: Korean for LangSelect 1, else English.
    void SetL();

    std::vector<std::string> Lang_K;
    std::vector<std::string> Lang_E;

  protected:
    // Runs after the title's set-up has read the settings, so the stored language is in force.
    void Start() override;
};
