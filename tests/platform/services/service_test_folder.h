// A fresh games service folder per test, removed afterwards.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

struct ServiceTestFolder {
    ServiceTestFolder() {
        // The process id separates test programs running side by side, and the clock value
        // separates folders made one after another in one process.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path = std::filesystem::temp_directory_path() /
               ("zibbet-service-" + std::to_string(::getpid()) + "-" + std::to_string(stamp));
        std::filesystem::create_directories(path);
    }
    ~ServiceTestFolder() {
        // The overload taking an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    void Write(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories((path / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the content is written out
        // before a test reads it.
        std::ofstream(path / relative, std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(path / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path path;
};
