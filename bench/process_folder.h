// A folder of saves for this benchmark process alone: two runs side by side (A/B runs) must not
// read, overwrite or remove each other's saves. It starts empty and is removed at exit.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

class ProcessFolder {
  public:
    explicit ProcessFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        Empty();
    }
    ~ProcessFolder() { Empty(); }
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Removes what an earlier start in this process saved, so each start is a new player's.
    void Empty() const {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::filesystem::path path_;
};
