// Where the game keeps its files: the private data folder and the local games service's folder.
#pragma once

#include <string>

namespace app {

class DataPaths {
  public:
    // $XDG_DATA_HOME/zibbet, or ~/.local/share/zibbet, unless overridden.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string GamesServicePath();
    static void SetGamesServicePath(std::string path);
    static bool CreateFolder(const std::string& path);

  private:
    static std::string DefaultUnderDataHome(const std::string& leaf);
    static inline std::string persistent_;
    static inline std::string gamesService_;
};

}  // namespace app
