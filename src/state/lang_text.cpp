/*
 * Looks a text up by index and returns a reference: into the table, good until the table changes,
 * or to one lasting empty string.
 */
#include "state/lang_text.h"

#include "state/cls_data.h"
#include "state/log_mgr.h"

const std::string& LangText(int index) {
    static const std::string kNone;
    const auto& table = ClsData::G_Lang_S;
    if (index >= 0 && static_cast<std::size_t>(index) < table.size())
        return table[static_cast<std::size_t>(index)];
    LogMgr::ShowLog("ClsData::G_Lang_S Error=no entry " + std::to_string(index) + " in a table of " +
                        std::to_string(table.size()),
                    true, 1);
    return kNone;
}
