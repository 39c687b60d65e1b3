/*
 * Starts server processes, stops them, and reads the use of any process from /proc. The
 * SpawnedServers constructor forks a server, waits for the port it writes to a file, and polls its
 * health address before it starts the next; the destructor ends them all. The measuring functions
 * keep no state: CPU times are totals since the process started, so a caller measuring a span
 * takes the difference of two readings.
 */
#include "servers.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace load {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;

// Asks once, on a connection of its own. A refused connection is normal while a server starts, so
// every exception just means "not yet" and the caller asks again.
bool Healthy(const Target& target) {
    try {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address(target.host), target.port});
        http::request<http::empty_body> request{http::verb::get, "/v1/health", 11};
        request.set(http::field::host, target.host);
        http::write(socket, request);
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(socket, buffer, response);
        return response.result_int() == 200;
    } catch (const std::exception&) {
        return false;
    }
}

// `args[0]` is both the program's path and its first argument; execv does not search PATH. The
// pointers refer to the strings in `args`, and execv needs the closing null.
pid_t Start(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // The argument list is ready before the fork, so the child has only system calls left to make.
    // If execv fails, the child leaves with 127 and the caller notices through waitpid.
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot start the server");
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a generator that dies takes its servers with it
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

}  // namespace

SpawnedServers::SpawnedServers(const Options& options, const std::string& database,
                               const std::filesystem::path& folder) {
    // Every server gets the same key file, so that a token issued by one is good at the others.
    const auto key = (folder / "token.key").string();
    for (int i = 0; i < options.servers; ++i) {
        const auto portFile = (folder / ("port" + std::to_string(i))).string();
        std::vector<std::string> args{options.spawnServer, "serve",  "--listen",   "127.0.0.1:0",
                                      "--port-file",       portFile, "--database", database,
                                      "--token-key",       key};
        // Added last, after the arguments this class sets itself.
        args.insert(args.end(), options.serverArgs.begin(), options.serverArgs.end());
        pids_.push_back(Start(args));
        // One at a time: the first makes the token key that the others share.
        const auto started = std::chrono::steady_clock::now();
        Target target{"127.0.0.1", 0};
        // Health is not asked before the port is known. Listening on port 0 lets the system choose
        // a free one, which the server then reports in its file.
        while (target.port == 0 || !Healthy(target)) {
            // WNOHANG returns the pid only once the child has ended; a server that fails at its
            // start is thus reported at once, not after 60 s.
            int status = 0;
            if (::waitpid(pids_.back(), &status, WNOHANG) == pids_.back()) {
                pids_.pop_back();
                throw std::runtime_error("the server exited at its start");
            }
            if (std::chrono::steady_clock::now() - started > std::chrono::seconds(60))
                throw std::runtime_error("the server did not answer within 60 s");
            // Opened anew on each pass, because the file may not exist yet. A failed read leaves
            // the port at 0 and the loop goes on.
            std::ifstream in(portFile);
            unsigned port = 0;
            if (target.port == 0 && in >> port) target.port = static_cast<unsigned short>(port);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Added only once the server has answered, in the same order as `pids_`.
        targets_.push_back(target);
    }
}

// Signals all servers before waiting for the first, so they shut down side by side. A server ended
// by a signal has no exit code and is reported too.
SpawnedServers::~SpawnedServers() {
    for (const pid_t pid : pids_) ::kill(pid, SIGTERM);
    for (const pid_t pid : pids_) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::cerr << "load_players: server " << pid << " did not exit 0\n";
    }
}

// Returns 0 for a process that is gone. The program's name stands in parentheses and may itself
// hold spaces or a ')', so the fields are counted from the last one: "812 (a) b) S 1" leaves "S
// 1".
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), {});
    const auto paren = text.rfind(')');
    if (paren == std::string::npos) return 0;
    std::istringstream fields(text.substr(paren + 2));
    std::string field;
    double ticks = 0;
    // Fields 14 and 15 of the file: utime and stime; the line here starts at field 3.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::stod(field);
    // The file counts in clock ticks: 250 user and 50 system ticks at 100 a second make 3.0 s.
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Adds direct children only, not their children. The error-code iterator and the checks below pass
// over processes that end while /proc is being read.
double TreeCpuSeconds(pid_t pid) {
    double seconds = CpuSeconds(pid);
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Only names made of digits are processes.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(it->path() / "stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), {});
        const auto paren = text.rfind(')');
        if (paren == std::string::npos) continue;
        std::istringstream fields(text.substr(paren + 2));
        std::string state;
        pid_t parent = 0;
        // After the name come the state and the parent's pid.
        if (fields >> state >> parent && parent == pid) seconds += CpuSeconds(std::stoi(name));
    }
    return seconds;
}

// The file gives kB: "VmRSS: 20480 kB" yields 20480 * 1024 = 20971520 bytes, as stoll skips
// leading spaces and stops at the unit. Returns 0 if the process is gone.
std::int64_t ResidentBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return 0;
}

// Counts the entries of the process's fd folder; a folder that cannot be read gives 0.
int OpenFiles(pid_t pid) {
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error), end;
         !error && it != end; it.increment(error))
        ++count;
    return count;
}

}  // namespace load
