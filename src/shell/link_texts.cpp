/*
 * Builds the texts of the link-device popups as plain strings, with no state beyond a constant
 * table. Fixed lines are looked up in that table by their enum value, while texts with a number,
 * name or reason in them are put together on each call. Both kinds pass through Pick, the one
 * place where the language of a whole sentence is chosen.
 */
#include "shell/link_texts.h"

namespace link_texts {
namespace {

struct Row {
    const char* english;
    const char* korean;
};

// Rows stand in the order of the Line enumerators, since Text uses the enumerator's value as the
// index. A line added, removed or moved in one has to change at the same position in the other, or
// popups show the wrong sentence.
constexpr Row kLines[] = {
    {"Link device", "기기 연결"},
    {"Making a code...", "코드를 만드는 중..."},
    {"On your other device, open Settings, tap Enter code and type this code.",
     "다른 기기의 설정에서 코드 입력을 누르고 이 코드를 입력하세요."},
    {"This code has expired. Close and open again for a new one.",
     "코드가 만료되었습니다. 닫고 다시 열면 새 코드가 나옵니다."},
    {"Enter code", "코드 입력"},
    {"Type the code shown on your other device.", "다른 기기에 표시된 코드를 입력하세요."},
    {"The code has 8 letters.", "코드는 8글자입니다."},
    {"Linking...", "연결하는 중..."},
    {"Replace progress?", "진행 상황을 바꿀까요?"},
    {"Linked", "연결 완료"},
};

// Callers build both languages before the choice is made, so each argument must be valid whichever
// one is returned.
std::string Pick(int langSelect, const std::string& english, const std::string& korean) {
    return langSelect == 1 ? korean : english;
}

}  // namespace

std::string Text(Line line, int langSelect) {
    const Row& row = kLines[static_cast<int>(line)];
    return Pick(langSelect, row.english, row.korean);
}

std::string MinutesLeft(int seconds, int langSelect) {
    if (seconds < 60) return Pick(langSelect, "Less than a minute left", "1분 미만 남음");
    // Rounds up to whole minutes, so the text does not promise less time than is left: 60 gives 1,
    // 61 gives 2 and 600 gives 10. Values under 60, with 0 and negatives among them, were answered
    // above.
    const std::string minutes = std::to_string((seconds + 59) / 60);
    return Pick(langSelect, minutes + " min left", minutes + "분 남음");
}

std::string CodeFailed(const std::string& reason, int langSelect) {
    return Pick(langSelect, "No code could be made: " + reason, "코드를 만들지 못했습니다: " + reason);
}

std::string Refused(services::LinkRefusal refusal, const std::string& reason, int langSelect) {
    using services::LinkRefusal;
    switch (refusal) {
        case LinkRefusal::CodeWrong:
            return Pick(langSelect, "This code is not right. Check it and try again.",
                        "코드가 맞지 않습니다. 확인하고 다시 입력하세요.");
        case LinkRefusal::CodeUsed:
            return Pick(langSelect, "This code was used already. Make a new one on your other device.",
                        "이미 사용된 코드입니다. 다른 기기에서 새 코드를 만드세요.");
        case LinkRefusal::CodeExpired:
            return Pick(langSelect, "This code has expired. Make a new one on your other device.",
                        "만료된 코드입니다. 다른 기기에서 새 코드를 만드세요.");
        case LinkRefusal::TooManyTries:
            return Pick(langSelect, "Too many wrong codes. Wait a few minutes, then try again.",
                        "틀린 코드가 너무 많습니다. 몇 분 뒤에 다시 시도하세요.");
        case LinkRefusal::NoServer:
            return Pick(langSelect, "Linking needs a games server: start the game with --games-service URL.",
                        "기기 연결에는 게임 서버가 필요합니다: --games-service URL 로 게임을 시작하세요.");
        // These two have no sentence of their own and fall through to the general text with the
        // given reason. With no default label, a compiler that checks switches over enums can
        // point out a newly added refusal.
        case LinkRefusal::None:
        case LinkRefusal::DeviceHasProgress:
            break;
    }
    return Pick(langSelect, "Linking failed: " + reason, "연결하지 못했습니다: " + reason);
}

std::string ReplaceQuestion(const services::LinkAnswer& progress, int langSelect) {
    // Part minutes are dropped: 5430000 ms is 90 whole minutes, shown as "1 h 30 min". Hours are
    // not turned into days, so 50 hours reads "50 h 0 min".
    const std::int64_t minutes = progress.playedTimeMillis / 60000;
    const std::string floor = std::to_string(progress.bestScore);
    const std::string played = std::to_string(minutes / 60) + (langSelect == 1 ? "시간 " : " h ") +
                               std::to_string(minutes % 60) + (langSelect == 1 ? "분" : " min");
    const std::string saves = std::to_string(progress.saves);
    return Pick(langSelect,
                "This device has progress of its own on another account: best wave " + floor + ", played " +
                    played + ", " + saves + " cloud saves. Replace it with the linked player's?",
                "이 기기에는 다른 계정의 진행 상황이 있습니다: 최고 " + floor + "층, 플레이 " + played +
                    ", 클라우드 저장 " + saves + "개. 연결할 플레이어의 것으로 바꿀까요?");
}

std::string Linked(const std::string& playerName, int langSelect) {
    return Pick(langSelect, "This device now plays as " + playerName + ".",
                "이 기기는 이제 " + playerName + " 님으로 플레이합니다.");
}

}  // namespace link_texts
