// Reading the shared text table ClsData::G_Lang_S by index, bounds-checked.
#pragma once

#include <string>

// The entry at `index`; an index outside the table gives "" and one line in the error log.
const std::string& LangText(int index);
