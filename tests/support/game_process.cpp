/*
 * Starts the game's executable with posix_spawn and reports how it ended. Spawn puts together the
 * argument list, the merged environment and the three standard streams and returns the child's
 * pid; Wait turns that pid into an exit code or a signal. RunGame goes through both and then reads
 * the output files back. StartGame and StartFedGame return right after the spawn, so their caller
 * still has to hand the pid to WaitGame.
 */
#include "support/game_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace {

// Lays the changes over the test's own variables: with A=1 and B=2 inherited, {A: nullopt, C: "3"}
// gives B=2 and C=3. The map holds one entry per name, so a changed variable can't reach the child
// twice.
std::vector<std::string> EnvironmentOf(const GameProcess& process) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const auto equals = text.find('=');
        // Splits at the first equals sign, so a value may hold more of them: X=a=b gives X and
        // a=b.
        if (equals != std::string::npos) merged[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : process.environment) {
        if (value) {
            merged[name] = *value;
        } else {
            merged.erase(name);
        }
    }
    std::vector<std::string> entries;
    entries.reserve(merged.size());
    for (const auto& [name, value] : merged) entries.emplace_back(name).append("=").append(value);
    return entries;
}

// The pointers lead into the strings' own buffers, so `texts` must outlive them and stay unchanged
// until the spawn. The null at the end is how posix_spawn finds the end of argv and envp.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Output files of one run, beside each other in the temporary folder, named after the test process
// and numbered, so runs started from several threads at once keep apart.
struct Files {
    explicit Files(const std::string& tag) {
        static std::atomic<int> runs{0};
        const std::string base =
            (std::filesystem::temp_directory_path() / ("zibbet-child-" + std::to_string(::getpid()) + "-" +
                                                       tag + "-" + std::to_string(runs.fetch_add(1))))
                .string();
        in = base + ".in";
        out = base + ".out";
        err = base + ".err";
    }
    std::string in, out, err;
};

// Deletes the file after reading it, so it works once per path; a file that can't be opened gives
// an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    return text;
}

// `in` names the standard input's file, or is empty when `inFd` is it.
pid_t Spawn(const GameProcess& process, const std::string& in, const std::string& out, const std::string& err,
            int inFd = -1) {
    // The child opens this file by name, so the input is written and closed, by the end of the
    // block, before the spawn.
    if (!in.empty()) {
        std::ofstream input(in, std::ios::binary);
        input << process.input;
    }
    // With a wrapper, its first word is the program started and the game's path becomes one of its
    // arguments. That word has to be a path, since posix_spawn doesn't search PATH.
    std::vector<std::string> argv = process.wrapper;
    argv.emplace_back(ZIBBET_EXECUTABLE);
    argv.insert(argv.end(), process.arguments.begin(), process.arguments.end());
    std::vector<std::string> envp = EnvironmentOf(process);
    auto argPointers = Pointers(argv);
    auto envPointers = Pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 doesn't inherit close-on-exec, so a pipe end opened with O_CLOEXEC
    // still reaches the child as descriptor 0.
    if (in.empty())
        posix_spawn_file_actions_adddup2(&actions, inFd, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order they were added: relative stream paths above are opened from
    // the test's folder, before the child changes to its own.
    if (!process.workingDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, process.workingDir.c_str());
    pid_t pid = 0;
    const int failed =
        posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number instead of setting errno.
    if (failed != 0) throw std::system_error(failed, std::generic_category(), "cannot start " + argv[0]);
    return pid;
}

GameResult Wait(pid_t pid) {
    int status = 0;
    // A signal handled by the test can interrupt the wait with EINTR; the child is still there, so
    // the wait is taken up again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
    }
    GameResult result;
    // An exit with code 3 gives exitCode 3 and signal 0; an end by SIGKILL leaves exitCode at -1
    // and sets signal to 9.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

}  // namespace

// Output goes to files, not pipes, so a child that writes much can't block on a full pipe while
// the test sits in waitpid. The files are read after Wait, when the child has written everything.
GameResult RunGame(const GameProcess& process) {
    const Files files("run");
    const pid_t pid = Spawn(process, files.in, files.out, files.err);
    GameResult result = Wait(pid);
    std::filesystem::remove(files.in);
    result.out = Slurp(files.out);
    result.err = Slurp(files.err);
    return result;
}

pid_t StartGame(const GameProcess& process) {
    const Files files("started");
    const pid_t pid =
        Spawn(process, files.in, process.outputFile.empty() ? "/dev/null" : process.outputFile, "/dev/null");
    std::filesystem::remove(files.in);  // the child has it open since posix_spawn returned
    return pid;
}

pid_t StartFedGame(const GameProcess& process, int& feed) {
    int ends[2];
    // Close-on-exec keeps the writing end out of the child, which would otherwise hold its own
    // input open and never see it end.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t pid = Spawn(process, "", process.outputFile.empty() ? "/dev/null" : process.outputFile,
                            "/dev/null", ends[0]);
    ::close(ends[0]);
    // The caller owns this end from here on; closing it gives the child its end of input.
    feed = ends[1];
    return pid;
}

GameResult WaitGame(pid_t pid) {
    return Wait(pid);
}
