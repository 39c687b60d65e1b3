/*
 * Keeps a server process running for the object's lifetime. The constructor spawns it and polls
 * the port file until a number can be read, so the port is known once it returns; the destructor
 * goes through Stop. The methods share pid_: above zero it is a child still to be waited for, and
 * at -1 Pause, Resume and Stop do nothing.
 */
#include "support/games_server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string Log(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

GamesServerProcess::GamesServerProcess(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    const std::filesystem::path portFile = folder_ / "port";
    const std::filesystem::path log = folder_ / "server.log";
    // Port 0 leaves the choice to the system, so the real number has to come back through the port
    // file.
    std::vector<std::string> args{ZIBBET_SERVER_EXECUTABLE,
                                  "serve",
                                  "--listen",
                                  "127.0.0.1:0",
                                  "--port-file",
                                  portFile.string(),
                                  "--database",
                                  (folder_ / "games.db").string(),
                                  "--token-key",
                                  (folder_ / "token.key").string()};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // This must follow the redirection of standard output, because it copies that descriptor; both
    // streams then write to the log through one open file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
    // 2000 rounds of 10 ms make up the 20 s limit.
    for (int i = 0; i < 2000; ++i) {
        std::ifstream in(portFile);
        // While the file is absent or still empty the extraction fails, and the next round opens
        // it afresh.
        if (in >> port_ && port_ > 0) return;
        int status = 0;
        // WNOHANG returns 0 while the child runs. Getting its pid means it has ended and been
        // reaped, so pid_ is cleared: the system may give that number to another process.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("zibbet-server ended at start:\n" + Log(log));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A constructor that throws gets no destructor call, so the child is ended here.
    Stop();
    throw std::runtime_error("zibbet-server wrote no port in 20 s:\n" + Log(log));
}

GamesServerProcess::~GamesServerProcess() {
    Stop();
}

void GamesServerProcess::Pause() const {
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void GamesServerProcess::Resume() const {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
}

// SIGCONT goes first because a paused process would not act on SIGTERM, and the wait below would
// never end. A second call finds pid_ at -1 and returns.
void GamesServerProcess::Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGCONT);
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}
