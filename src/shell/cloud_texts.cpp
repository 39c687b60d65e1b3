/*
 * Turns a cloud popup moment and a language number into the title and message to show. The texts
 * sit in one constant table with a row per moment, and the moment's enum value is the row index,
 * so no search or switch is needed. The result holds its own string copies.
 */
#include "shell/cloud_texts.h"

namespace cloud {
namespace {

struct Row {
    const char* title;
    const char* english;
    const char* korean;
};

// The two confirmations hold a run of blanks between their sentences, which the line wrapping relies on.
// The save's result titles mirror the load's.
constexpr Row kRows[] = {
    {"Cloud Save",
     "Save the current game Data to the cloud?                When you save, the data in the cloud will "
     "change to the current game data.",
     "현재 게임 자료를 클라우드에 저장하시겠습니까?                    저장하면 클라우드의 자료가 현재 게임 "
     "자료로 변경됩니다."},
    {"Cloud Saving", "Saving Data to the cloud.", "클라우드에 자료를 저장중입니다."},
    {"Cloud Save OK", "Saved the cloud data.", "클라우드에 자료를 저장 하였습니다."},
    {"Cloud Save Error", "An error saving the Data in the cloud.",
     "클라우드에 자료를 저장하던중 오류가 발생했습니다."},
    {"Cloud Load",
     "Load the game's data in the cloud?               Loaded, the current game data will change to the data "
     "in the cloud.",
     "클라우드의 게임 자료를 로드하시겠습니까?                   로드하면 현재 게임 자료가 클라우드의 자료로 "
     "변경됩니다."},
    {"Load Cloud ", "Loading data from the cloud.", "클라우드의 자료를 로드중입니다."},
    {"Load Cloud OK", "Loaded the cloud's data.", "클라우드의 자료를 로드하였습니다."},
    {"Load Cloud Error", "An error loading data from the cloud.",
     "클라우드의 자료를 로드하던중 오류가 발생했습니다."},
};

}  // namespace

PopupText TextFor(Moment moment, int langSelect) {
    // Rows must stay in the order of Moment: LoadAsk has value 4 and so takes the fifth row,
    // "Cloud Load". A new moment needs its row at the same position, as the index isn't checked.
    const Row& row = kRows[static_cast<int>(moment)];
    return {row.title, langSelect == 1 ? row.korean : row.english};
}

}  // namespace cloud
