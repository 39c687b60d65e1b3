// A fresh games service folder per test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

struct ServiceTestFolder {
    void Write(const std::string& relative, const std::string& content) const {
        // An output stream does not create missing directories, so the parent chain is made first.
        std::filesystem::create_directories((path / relative).parent_path());
        std::ofstream(path / relative, std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(path / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    TempFolder folder{"service"};
    // Must stay below folder: members initialise in declaration order, and this reference binds to
    // what the already built folder returns.
    const std::filesystem::path& path = folder.Path();
};
