/*
 * Exchanges files with the player through elements made in the page: a link that is clicked for a
 * download, a file input for a pick. PickFile stores the callback and returns at once. The browser
 * answers later, the script copies the file into the game's memory, and zibbet_file_picked hands
 * it to the stored callback.
 */
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/app/file_exchange.h"

namespace app {

namespace {

Picked& Waiting() {
    static Picked picked;
    return picked;
}

// clang-format off
EM_JS(void, Download, (const char* name, const char* text, int bytes), {
    var blob = new Blob([HEAPU8.slice(text, text + bytes)], {type: 'application/json'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
});

// The picked file's bytes go to zibbet_file_picked, in memory the game frees.
EM_JS(void, Pick, (double maxBytes), {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.style.display = 'none';
    document.body.appendChild(input);
    input.addEventListener('change', function() {
        input.remove();
        var file = input.files && input.files[0];
        if (!file) return;
        var answer = function(bytes, tooLarge) {
            // An empty file and a failed allocation both leave the address 0, which reaches the
            // game as a null pointer and becomes a failure text.
            var at = bytes.length > 0 ? Module['_zibbet_page_buffer'](bytes.length) : 0;
            if (at) HEAPU8.set(bytes, at);
            Module['_zibbet_file_picked'](at, bytes.length, tooLarge ? 1 : 0);
        };
        // Judged by the size the browser reports, so an oversized file is never read into memory.
        if (file.size > maxBytes) return answer(new Uint8Array(0), true);
        file.arrayBuffer().then(function(buffer) { answer(new Uint8Array(buffer), false); },
                                function() { answer(new Uint8Array(0), false); });
    });
    input.click();
});
// clang-format on

}  // namespace

bool CanExchangeFiles() {
    return true;
}

void OfferDownload(const std::string& name, const std::string& text) {
    // Download copies the bytes into its blob before it returns, so the strings need to live only
    // for this call.
    Download(name.c_str(), text.data(), static_cast<int>(text.size()));
}

void PickFile(std::size_t maxBytes, Picked picked) {
    // Stored before the input opens, so the answer finds its callback.
    Waiting() = std::move(picked);
    Pick(static_cast<double>(maxBytes));
}

}  // namespace app

// Takes `bytes`, which zibbet_page_buffer made.
extern "C" EMSCRIPTEN_KEEPALIVE void zibbet_file_picked(char* bytes, int size, int tooLarge) {
    // Frees the buffer on every way out, including the early return and a callback that throws.
    const std::unique_ptr<char, decltype(&std::free)> own(bytes, &std::free);
    // The slot is emptied before the callback runs, so the callback may itself call PickFile
    // without its new request being wiped.
    app::Picked picked = std::move(app::Waiting());
    app::Waiting() = nullptr;
    if (!picked) return;
    if (tooLarge != 0)
        picked("", "the file is larger than a saved game can be");
    else if (bytes == nullptr)
        picked("", "the file is empty, or the browser could not read it");
    else
        picked(std::string(bytes, static_cast<std::size_t>(size)), "");
}
