#include <emscripten.h>

#include <cstdlib>

#include "platform/app/page_hooks.h"

namespace app {

namespace {

std::function<std::string()>& Dump() {
    static std::function<std::string()> dump;
    return dump;
}

std::function<std::string(const std::string&)>& Where() {
    static std::function<std::string(const std::string&)> where;
    return where;
}

std::function<void(bool)>& Hidden() {
    static std::function<void(bool)> hidden;
    return hidden;
}

}  // namespace

void OnPageHidden(std::function<void(bool hidden)> changed) {
    Hidden() = std::move(changed);
}

void PersistSoon() {
    EM_ASM({
        if (Module['zibbetPersistSoon']) Module['zibbetPersistSoon']();
    });
}

void ExposeStateDump(std::function<std::string()> dump) {
    Dump() = std::move(dump);
}

void GameEnded(const std::string& language) {
    EM_ASM(
        {
            if (Module['zibbetEnded']) Module['zibbetEnded'](UTF8ToString($0));
        },
        language.c_str());
}

void ExposeTapPoints(std::function<std::string(const std::string& name)> where) {
    Where() = std::move(where);
}

}  // namespace app

// Called by the page as it hides and shows; the game's writes for the background run before this
// returns, so the page can keep them at once.
extern "C" EMSCRIPTEN_KEEPALIVE void zibbet_page_hidden(int hidden) {
    if (app::Hidden()) app::Hidden()(hidden != 0);
}

// Called by the page after each write-back to IndexedDB: why it failed, or empty. Takes the text,
// which zibbet_page_buffer made.
extern "C" EMSCRIPTEN_KEEPALIVE void zibbet_keep_result(char* failure) {
    app::SetKeepTrouble(failure != nullptr ? failure : "");
    std::free(failure);
}

extern "C" EMSCRIPTEN_KEEPALIVE void* zibbet_page_buffer(int bytes) {
    return std::malloc(static_cast<std::size_t>(bytes));
}

// Called by the page: the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zibbet_state_dump() {
    static std::string text;
    text = app::Dump() ? app::Dump()() : std::string("null");
    return text.c_str();
}

// Called by the page's own tests, to click where a player would; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zibbet_tap_point(const char* name) {
    static std::string text;
    text = app::Where() ? app::Where()(name) : std::string("null");
    return text.c_str();
}
