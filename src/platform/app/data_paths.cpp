#include "platform/app/data_paths.h"

#include <cstdlib>
#include <filesystem>

namespace app {

std::string DataPaths::DefaultUnderDataHome(const std::string& leaf) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/" + leaf;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/" + leaf;
}

std::string DataPaths::PersistentDataPath() {
    return persistent_.empty() ? DefaultUnderDataHome("zibbet") : persistent_;
}

void DataPaths::SetPersistentDataPath(std::string path) {
    persistent_ = std::move(path);
}

std::string DataPaths::GamesServicePath() {
    return gamesService_.empty() ? DefaultUnderDataHome("zibbet-games-service") : gamesService_;
}

void DataPaths::SetGamesServicePath(std::string path) {
    gamesService_ = std::move(path);
}

bool DataPaths::CreateFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return !error && std::filesystem::is_directory(path, error);
}

}  // namespace app
