/*
 * Holds the page's last storage trouble in one string, made on first use and replaced whole by
 * each report.
 */
#include "platform/app/page_hooks.h"

namespace app {

namespace {

std::string& Trouble() {
    static std::string trouble;
    return trouble;
}

}  // namespace

const std::string& KeepTrouble() {
    return Trouble();
}

void SetKeepTrouble(std::string trouble) {
    Trouble() = std::move(trouble);
}

}  // namespace app
