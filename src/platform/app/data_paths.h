// Where the game keeps its files: the private data folder and the local games service's folder.
#pragma once

#include <string>

namespace app {

class DataPaths {
  public:
    // $XDG_DATA_HOME/zibbet, or ~/.local/share/zibbet, unless overridden. Without an override both
    // throw std::runtime_error when the environment names no data home (see DataHome).
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string GamesServicePath();
    static void SetGamesServicePath(std::string path);
    static bool CreateFolder(const std::string& path);

    // The XDG base folder for user data: XDG_DATA_HOME when it is an absolute path (a relative one is
    // ignored, as the XDG rules ask), else $HOME/.local/share. Throws std::runtime_error when HOME is
    // unset or empty as well.
    static std::string DataHome();

  private:
    static inline std::string persistent_;
    static inline std::string gamesService_;
};

}  // namespace app
