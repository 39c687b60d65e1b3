/*
 * Creates a uniquely named folder and deletes it with the object; the process id tells apart tests
 * running at once, and the counter folders made within one process.
 */
#include "support/temp_folder.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <system_error>

TempFolder::TempFolder(const std::string& tag) {
    static std::atomic<int> made{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ =
        std::filesystem::temp_directory_path() / ("zibbet-" + tag + "-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(stamp) + "-" + std::to_string(made++));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code passed in, a failed removal is ignored instead of throwing out of the
    // destructor, which would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
