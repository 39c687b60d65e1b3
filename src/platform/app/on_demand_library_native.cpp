/*
 * Opens the library at the first lookup and only once: after a failure the handle stays null, and
 * later lookups return null without another try.
 */
#include "platform/app/on_demand_library.h"

#include <dlfcn.h>

namespace app {

void* OnDemandLibrary::Symbol(const char* name) {
    std::call_once(opened_, [this] {
        handle_ = ::dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* why = ::dlerror();
            error_ = why != nullptr ? why : "cannot open " + soname_;
        }
    });
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

std::string OnDemandLibrary::Error() {
    // Called only so that the opening has been tried; its result is ignored.
    Symbol("");
    return error_;
}

}  // namespace app
