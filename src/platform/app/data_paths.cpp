/*
 * Builds the two storage folders from the environment on each call, unless an override is set. The
 * overrides are static strings shared by the whole process, and setting an empty one goes back to
 * the environment. Asking for a path creates nothing on disk; CreateFolder is the step that does.
 */
#include "platform/app/data_paths.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace app {

std::string DataPaths::DataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        throw std::runtime_error("no data folder: HOME is not set and XDG_DATA_HOME holds no absolute path");
    }
    return std::string(home) + "/.local/share";
}

std::string DataPaths::PersistentDataPath() {
    return persistent_.empty() ? DataHome() + "/zibbet" : persistent_;
}

void DataPaths::SetPersistentDataPath(std::string path) {
    persistent_ = std::move(path);
}

std::string DataPaths::GamesServicePath() {
    return gamesService_.empty() ? DataHome() + "/zibbet-games-service" : gamesService_;
}

void DataPaths::SetGamesServicePath(std::string path) {
    gamesService_ = std::move(path);
}

bool DataPaths::CreateFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories returns false for a folder that already exists, so success is judged by
    // the absence of an error and a directory being there.
    return !error && std::filesystem::is_directory(path, error);
}

}  // namespace app
