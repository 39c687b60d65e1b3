// A fresh folder of a test's own below the system's temporary folder, removed with all it holds when
// it goes, so that tests running at once never share a file.
#pragma once

#include <filesystem>
#include <string>

class TempFolder {
  public:
    // `tag` names the test in the folder's name, for whoever finds one a crash left behind.
    explicit TempFolder(const std::string& tag);
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};
