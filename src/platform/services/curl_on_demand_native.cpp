// The HTTP client's functions, defined here so that libcurl (and the thirty libraries behind it) is
// loaded on the first call instead of at every start. Each forwards to the library's own function;
// without the library each fails as the library would on a failed start-up. A curl function that
// is not defined here links the library at start again, which the launch test notices.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>

#include "platform/app/on_demand_library.h"

namespace {

app::OnDemandLibrary& Curl() {
    static app::OnDemandLibrary library("libcurl.so.4");
    return library;
}

// The library's function of the same name as the one being defined, looked up once.
#define ZIBBET_CURL_REAL(name) static auto* const real = Curl().Function<decltype(name)>(#name)

constexpr const char* kMissing = "the HTTP client library (libcurl.so.4) cannot be loaded";

}  // namespace

CURLcode curl_global_init(long flags) {
    ZIBBET_CURL_REAL(curl_global_init);
    return real != nullptr ? real(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    ZIBBET_CURL_REAL(curl_easy_init);
    return real != nullptr ? real() : nullptr;
}

// Every option's value is one machine word (a long, a pointer or a curl_off_t on the 64-bit
// systems the game is built for), which is how the library reads it back. The enumerations before
// the "..." are the library's own signature; they are int-sized, so no promotion changes them.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    ZIBBET_CURL_REAL(curl_easy_setopt);
    std::va_list values;
    va_start(values, option);  // NOLINT(clang-diagnostic-varargs)
    void* value = va_arg(values, void*);
    va_end(values);
    return real != nullptr ? real(curl, option, value) : CURLE_FAILED_INIT;
}

// The answer's place is a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    ZIBBET_CURL_REAL(curl_easy_getinfo);
    std::va_list values;
    va_start(values, info);  // NOLINT(clang-diagnostic-varargs)
    void* into = va_arg(values, void*);
    va_end(values);
    return real != nullptr ? real(curl, info, into) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_perform(CURL* curl) {
    ZIBBET_CURL_REAL(curl_easy_perform);
    return real != nullptr ? real(curl) : CURLE_FAILED_INIT;
}

void curl_easy_reset(CURL* curl) {
    ZIBBET_CURL_REAL(curl_easy_reset);
    if (real != nullptr) real(curl);
}

void curl_easy_cleanup(CURL* curl) {
    ZIBBET_CURL_REAL(curl_easy_cleanup);
    if (real != nullptr) real(curl);
}

const char* curl_easy_strerror(CURLcode code) {
    ZIBBET_CURL_REAL(curl_easy_strerror);
    return real != nullptr ? real(code) : kMissing;
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    ZIBBET_CURL_REAL(curl_slist_append);
    return real != nullptr ? real(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    ZIBBET_CURL_REAL(curl_slist_free_all);
    if (real != nullptr) real(list);
}

CURLU* curl_url() {
    ZIBBET_CURL_REAL(curl_url);
    return real != nullptr ? real() : nullptr;
}

void curl_url_cleanup(CURLU* url) {
    ZIBBET_CURL_REAL(curl_url_cleanup);
    if (real != nullptr) real(url);
}

CURLUcode curl_url_get(CURLU* url, CURLUPart what, char** part, unsigned int flags) {
    ZIBBET_CURL_REAL(curl_url_get);
    return real != nullptr ? real(url, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_set(CURLU* url, CURLUPart what, const char* part, unsigned int flags) {
    ZIBBET_CURL_REAL(curl_url_set);
    return real != nullptr ? real(url, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

void curl_free(void* p) {
    ZIBBET_CURL_REAL(curl_free);
    if (real != nullptr) real(p);
}
