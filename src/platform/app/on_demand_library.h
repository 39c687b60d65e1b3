// A shared library opened the first time one of its functions is called, so that a run which never
// needs it (a headless game never plays sound or asks the network) never pays for loading it and
// the dozens of libraries it pulls in.
//
//     app::OnDemandLibrary& Curl() { static app::OnDemandLibrary library("libcurl.so.4"); return library; }
//     auto* init = Curl().Function<decltype(curl_easy_init)>("curl_easy_init");  // nullptr: missing
#pragma once

#include <mutex>
#include <string>

namespace app {

class OnDemandLibrary {
  public:
    explicit OnDemandLibrary(std::string soname) : soname_(std::move(soname)) {}
    OnDemandLibrary(const OnDemandLibrary&) = delete;
    OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

    // The function named `name`, or nullptr when the library cannot be opened or lacks it.
    template <class F>
    F* Function(const char* name) {
        return reinterpret_cast<F*>(Symbol(name));
    }
    // Why the library cannot be opened (trying it first); empty when it opens.
    std::string Error();

  private:
    void* Symbol(const char* name);

    std::string soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace app
