// An open-loop load generator for zibbet-server on loopback: players of the game's model, each on
// its own 127.x.y.z address, with timetables fixed before the run and every latency measured from
// its planned send time, so a slow server cannot hide its queue by slowing the generator down.
// The players are split over processes (5,000 each) to stay under the open-file limit.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "accounts.h"
#include "chart.h"
#include "options.h"
#include "players.h"
#include "server/crypto.h"
#include "server/storage.h"
#include "servers.h"

namespace {

using load::Clock;

// The parent's view of one generator process and its ends of the two pipes. The exchange has a
// fixed order: "ready" comes up, the start time goes down, the results come up.
struct Child {
    pid_t pid = -1;
    int up = -1;    // child to parent: "ready", then its results
    int down = -1;  // parent to child: when the run starts
};

// A pipe may accept only part of the text, so it goes on from where the last write stopped. On a
// failed write it gives up without telling the caller.
void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Reads a byte at a time so that nothing after the newline is taken from the pipe; the results
// that follow "ready" are left for ReadRest. A closed pipe gives what came before it, often "".
std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

// Returns only when every write end of the pipe is closed, which is why StartChild closes the
// parent's copy of the child's end.
std::string ReadRest(int fd) {
    std::string text;
    char buffer[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Forks a generator that plays `share` and reports over its pipe. The child never returns from
// here: it leaves through _exit, so it runs neither the rest of Run nor the destructors of objects
// copied by the fork, such as the one that holds the spawned servers.
Child StartChild(const load::Options& options, const load::Share& share) {
    int up[2];
    int down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot start a generator process");
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a generator stopped midway takes its players with it
        ::close(up[0]);
        ::close(down[1]);
        int code = 0;
        // An exception must end here, or it would unwind into the child's copy of Run and main.
        try {
            // RunPlayers calls this back for the start time. Saying "ready" and then blocking on
            // the answer lets all processes start at the same moment.
            const load::Results results = load::RunPlayers(options, share, [&] {
                WriteAll(up[1], "ready\n");
                const std::string ticks = ReadLine(down[0]);
                if (ticks.empty()) ::_exit(3);  // the parent is gone
                // The parent sends Clock's raw tick count, which means the same moment here
                // because both processes read the same machine's clock with the same type.
                return Clock::time_point(Clock::duration(std::stoll(ticks)));
            });
            WriteAll(up[1], results.ToJson().dump());
        } catch (const std::exception& error) {
            std::cerr << "load_players: " << error.what() << "\n";
            code = 1;
        }
        ::close(up[1]);
        ::_exit(code);
    }
    ::close(up[1]);
    ::close(down[0]);
    return {pid, up[0], down[1]};
}

// One group of processes and its measurements. Each is filled by a single Watch thread and read
// only after that thread is joined, so it needs no lock.
struct Watched {
    std::vector<pid_t> pids;
    double cpuAtStart = 0;
    double cpuAtEnd = 0;
    // The highest sum over the group within one sample, in bytes, not the sum of each process's
    // own peak.
    std::int64_t peakResident = 0;
    int peakOpenFiles = 0;
};

double SumCpu(const std::vector<pid_t>& pids) {
    double seconds = 0;
    for (const pid_t pid : pids) seconds += load::TreeCpuSeconds(pid);
    return seconds;
}

// Samples the servers once a second over the measured window [start, end].
void Watch(Watched& watched, Clock::time_point start, Clock::time_point end) {
    std::this_thread::sleep_until(start);
    watched.cpuAtStart = SumCpu(watched.pids);
    // Sleeping until fixed moments keeps slow samples from shifting later ones. A run of 2.5 s is
    // sampled at 0, 1 and 2 s, and the last sleep ends at 2.5 s, where the final CPU reading is
    // taken.
    for (auto at = start; at < end; at += std::chrono::seconds(1)) {
        std::int64_t resident = 0;
        int files = 0;
        for (const pid_t pid : watched.pids) {
            resident += load::ResidentBytes(pid);
            files += load::OpenFiles(pid);
        }
        watched.peakResident = std::max(watched.peakResident, resident);
        watched.peakOpenFiles = std::max(watched.peakOpenFiles, files);
        std::this_thread::sleep_until(std::min(end, at + std::chrono::seconds(1)));
    }
    watched.cpuAtEnd = SumCpu(watched.pids);
}

// One row per action in enum order. The casts make the counters match %llu.
void PrintTable(const load::Results& results) {
    std::printf("%-36s %9s %7s %6s %9s %9s %9s\n", "endpoint", "requests", "errors", "429", "p50 ms",
                "p99 ms", "p99.9 ms");
    for (int a = 0; a < load::kActions; ++a) {
        const load::EndpointResults& e = results.endpoints[static_cast<std::size_t>(a)];
        std::printf("%-36s %9llu %7llu %6llu %9.2f %9.2f %9.2f\n",
                    load::EndpointName(static_cast<load::Action>(a)),
                    static_cast<unsigned long long>(e.count), static_cast<unsigned long long>(e.errors),
                    static_cast<unsigned long long>(e.status429), e.latency.PercentileMs(0.5),
                    e.latency.PercentileMs(0.99), e.latency.PercentileMs(0.999));
    }
}

// Runs the whole test in order: seed and start servers if asked, fork the generators, release them
// together, measure, collect, clean up, then print and write files. Returns 0 only if every
// generator delivered its results and no request counted as an error.
int Run(load::Options options) {
    std::optional<std::filesystem::path> folder;
    std::unique_ptr<load::SpawnedServers> servers;
    if (!options.spawnServer.empty()) {
        // The process id keeps the folders of runs going on at the same time apart.
        folder = std::filesystem::temp_directory_path() / ("zibbet-load-" + std::to_string(::getpid()));
        std::filesystem::create_directories(*folder);
        const std::string database =
            options.database.empty() ? (*folder / "games.db").string() : options.database;
        if (!server::IsPostgresAddress(database) && options.servers > 1)
            throw std::runtime_error("one SQLite file serves one server process; --servers needs PostgreSQL");
        const auto began = Clock::now();
        // The handle from OpenStorageAt lasts only for this statement, so seeding has let go of it
        // before the servers open the database.
        load::SeedAccounts(*server::OpenStorageAt(database), options.accounts, "top_wave");
        std::printf("seeded %d accounts and leaderboard rows in %.1f s\n", options.accounts,
                    std::chrono::duration<double>(Clock::now() - began).count());
        std::fflush(stdout);
        servers = std::make_unique<load::SpawnedServers>(options, database, *folder);
        // From here on, spawned servers and those given by --url are handled alike.
        options.targets = servers->Targets();
    }
    std::printf(
        "%d players on %zu server(s), %d generator process(es), %.0f s, model rate %.1f requests/s%s\n",
        options.players, options.targets.size(), options.processes, options.durationSeconds,
        load::ModelRate(options.players, options.rateScale),
        options.rushSeconds > 0
            ? (", all coming back within " + std::to_string(static_cast<int>(options.rushSeconds)) + " s")
                  .c_str()
            : "");
    // Shows the line before the long wait even when stdout is a file or a pipe, which is buffered
    // in full.
    std::fflush(stdout);

    std::vector<Child> children;
    for (int k = 0; k < options.processes; ++k) {
        load::Share share;
        // Taking both bounds from the same formula leaves no gap or overlap: 10 players over 3
        // processes start at 0, 3 and 6, giving shares of 3, 3 and 4.
        share.firstPlayer = options.players * k / options.processes;
        share.players = options.players * (k + 1) / options.processes - share.firstPlayer;
        // Rounds down, so the shares together never exceed the limit.
        share.maxRequests = options.maxRequests * share.players / options.players;
        children.push_back(StartChild(options, share));
    }
    // Waits for every generator, so the slowest setup holds back the start for all. One that died
    // closes its pipe, and ReadLine then gives something other than "ready".
    bool childFailed = false;
    for (const Child& child : children)
        if (ReadLine(child.up) != "ready") childFailed = true;
    if (childFailed) {
        // The others are stopped as well, since a run that lacks some of its players would not
        // carry the planned load.
        for (const Child& child : children) ::kill(child.pid, SIGKILL);
        throw std::runtime_error("a generator process failed before the run");
    }
    // The margin lets the start time reach every generator and the watcher threads come up before
    // the run begins.
    const auto start = Clock::now() + std::chrono::milliseconds(300);
    const auto end = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(options.durationSeconds));
    for (const Child& child : children)
        WriteAll(child.down, std::to_string(start.time_since_epoch().count()) + "\n");

    Watched spawned;
    if (servers) spawned.pids = servers->Pids();
    Watched watched;
    for (const int pid : options.watchPids) watched.pids.push_back(pid);
    Watched generators;
    for (const Child& child : children) generators.pids.push_back(child.pid);
    std::vector<std::thread> watchers;
    // The pointer is captured by value because it changes with each turn of the loop. A group
    // without processes still sleeps through the run, so joining always waits until `end`.
    for (Watched* w : {&spawned, &watched, &generators})
        watchers.emplace_back([&, w] { Watch(*w, start, end); });
    for (std::thread& watcher : watchers) watcher.join();

    load::Results results;
    for (const Child& child : children) {
        // Must come before waitpid: a child whose results don't fit in the pipe's buffer blocks in
        // write until they are read, and would never exit.
        const std::string text = ReadRest(child.up);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        // Killed by a signal, a nonzero exit code or no output all count as failure. The results
        // of the other generators are still merged and printed, and the exit code tells of the
        // loss at the end.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
            childFailed = true;
            continue;
        }
        results.Merge(load::Results::FromJson(nlohmann::json::parse(text)));
    }
    // Taken now because `servers` is gone by the time the label is printed.
    const bool severalServers = servers && servers->Pids().size() > 1;
    // The servers go first, as their database may lie in the folder removed next.
    servers.reset();
    if (folder) std::filesystem::remove_all(*folder);

    // In a rush the sign-ins are part of the timetable, so there is no separate setup to print.
    if (options.rushSeconds == 0)
        std::printf("signed in before the start: %llu players in %.1f s, %llu failed\n",
                    static_cast<unsigned long long>(results.setupSignIns), results.setupSeconds,
                    static_cast<unsigned long long>(results.setupFailures));
    PrintTable(results);
    // CPU seconds divided by the run's length give the average number of busy cores: 30 CPU
    // seconds in a 20 s run print as 1.50.
    const auto print = [&](const char* what, const Watched& w) {
        if (w.pids.empty()) return;
        std::printf("%s: peak RSS %.1f MB, peak open files %d, CPU %.2f cores over the run\n", what,
                    static_cast<double>(w.peakResident) / (1024 * 1024), w.peakOpenFiles,
                    (w.cpuAtEnd - w.cpuAtStart) / options.durationSeconds);
    };
    print(severalServers ? "servers (together)" : "server", spawned);
    print("watched (with children's CPU)", watched);
    std::printf("generator: CPU %.2f cores over %d process(es)\n",
                (generators.cpuAtEnd - generators.cpuAtStart) / options.durationSeconds, options.processes);
    if (results.budgetSpent) std::printf("stopped early: --max-requests reached\n");
    std::uint64_t errors = results.Errors();
    std::printf("errors: %llu\n", static_cast<unsigned long long>(errors));

    // Written before the chart, so a chart that fails still leaves the report behind.
    if (!options.reportPath.empty()) {
        std::ofstream out(options.reportPath);
        out << load::Report(results, options.players, options.durationSeconds).dump(2) << "\n";
        if (!out) throw std::runtime_error("cannot write " + options.reportPath);
    }
    if (!options.chartPath.empty()) {
        const std::string failure = load::DrawChart(results, options, options.chartPath);
        if (!failure.empty()) throw std::runtime_error("the chart: " + failure);
    }
    if (childFailed) {
        std::cerr << "load_players: a generator process failed\n";
        return 1;
    }
    return errors == 0 ? 0 : 1;
}

}  // namespace

// Exits with 2 and the usage text for bad arguments, and with 1 for a failure or a run with
// errors.
int main(int argc, char** argv) {
    load::Options options;
    try {
        options = load::ParseOptions({argv + 1, argv + argc});
    } catch (const std::invalid_argument& error) {
        std::cerr << "load_players: " << error.what() << "\n" << load::Usage();
        return 2;
    }
    try {
        // Comes before both branches, since seeding and running each follow it.
        server::StartCrypto();
        if (options.seedOnly) {
            const auto began = Clock::now();
            load::SeedAccounts(*server::OpenStorageAt(options.database), options.accounts, "top_wave");
            std::printf("seeded %d accounts and leaderboard rows in %.1f s\n", options.accounts,
                        std::chrono::duration<double>(Clock::now() - began).count());
            return 0;
        }
        return Run(std::move(options));
    } catch (const std::exception& error) {
        std::cerr << "load_players: " << error.what() << "\n";
        return 1;
    }
}
