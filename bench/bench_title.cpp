// The title screen: how long until its first frame is drawn, headless and in a window, and how long each
// frame takes while the version check waits for a slow server.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/scene_composition.h"
#include "platform/app/data_paths.h"
#include "platform/engine/scene.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/window.h"
#include "platform/services/service_addresses.h"
#include "state/cls_data.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A fresh player: no save files, so the title makes its first-start write too.
void FreshFolder() {
    // Numbers the folders within one process, so a second call gets zibbet-bench-title-1 and not
    // the folder the first one filled.
    static int run = 0;
    const auto folder =
        std::filesystem::temp_directory_path() / ("zibbet-bench-title-" + std::to_string(run++));
    // The numbering restarts at 0 in each process, so leftovers from an earlier run must go or the
    // player would not be fresh.
    std::filesystem::remove_all(folder);
    app::DataPaths::SetPersistentDataPath(folder.string());
    app::DataPaths::SetGamesServicePath((folder / "games-service").string());
    // ClsData is static and outlives each iteration's scene, so it is reset here together with the
    // folder.
    ClsData::ResetToInitial();
    ClsData::IsShowDebug = false;
}

void BM_FirstTitleFrameHeadless(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        FreshFolder();
        // The clock starts after FreshFolder, which keeps deleting old files out of the measured
        // time.
        const auto start = Clock::now();
        engine::Scene scene;
        ComposeScene(scene);
        scene.RunFrame();
        // Built inside the timed span, so setting up the canvas counts towards the first frame.
        sdl::Offscreen canvas;
        canvas.Draw(scene);
        // The library wants seconds: 250 ms is passed as 0.25. The scene and canvas are destroyed
        // after this, outside the measured time.
        state.SetIterationTime(MsSince(start) / 1000);
    }
}
BENCHMARK(BM_FirstTitleFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FirstTitleFrameWindowed(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset.
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no DISPLAY");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        FreshFolder();
        const auto start = Clock::now();
        engine::Scene scene;
        sdl::GameWindow window(scene, {});
        // Open reports failure as text, and an empty string means the window is open.
        if (const std::string error = window.Open(); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        const double opened = MsSince(start);
        ComposeScene(scene);
        // Both marks count from the same start: opened 80 and composed 200 mean that composing
        // took 120 ms.
        const double composed = MsSince(start);
        while (scene.FrameCount() < 1) window.Pump();  // a pump that runs a frame also draws it
        state.SetIterationTime(MsSince(start) / 1000);
        // Assigned anew in each iteration, so the report shows the last iteration's marks beside a
        // time averaged over all five.
        state.counters["window_open_ms"] = opened;
        state.counters["scene_composed_ms"] = composed;
    }
}
BENCHMARK(BM_FirstTitleFrameWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Accepts one request and answers it after `delayMs`.
class SlowServer {
  public:
    explicit SlowServer(int delayMs) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port lets the kernel choose a free one, which getsockname then reads back for
        // Endpoint.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The chain stops at the first failure, so listening_ is true only when the port is known
        // too.
        listening_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(listener_, 4) == 0 &&
                     ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        if (!listening_) return;
        port_ = ntohs(address.sin_port);
        // Started last, because the thread uses listener_ and no other thread may change it from
        // here on.
        thread_ = std::thread([this, delayMs] {
            pollfd waiting{listener_, POLLIN, 0};
            // Polling in 20 ms turns lets the thread notice stop_ when no client comes; a blocking
            // accept would hang the join in the destructor.
            while (!stop_ && ::poll(&waiting, 1, 20) <= 0) {
            }
            if (stop_) return;
            const int client = ::accept(listener_, nullptr, nullptr);
            char buffer[2048];
            (void)::recv(client, buffer, sizeof buffer, 0);
            // The delay is slept in 10 ms slices, 300 of them for 3000 ms, so that stopping need
            // not wait for the rest of it.
            for (int waited = 0; waited < delayMs && !stop_; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // The length of 7 is the five characters of 2.0.0 and the two quotes around them.
            const std::string reply =
                "HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\n\"2.0.0\"";
            (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        });
    }
    // Stop, join, close, in that order: the socket must stay open while the thread may still poll
    // or accept on it.
    ~SlowServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    bool Listening() const { return listening_; }
    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    int listener_ = -1;
    bool listening_ = false;
    int port_ = 0;
    // Atomic because the destroying thread writes it while the server thread reads it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Frames run and drawn as the window runs them (it never waits for an answer) while the version server
// takes 3 s to answer.
void BM_TitleFramesWhileTheVersionCheckWaits(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        FreshFolder();
        SlowServer server(3000);
        if (!server.Listening()) {
            state.SkipWithError("the slow version server could not listen on the loopback");
            break;
        }
        // Set before any frame runs, so that the version check asks the slow server.
        services::ServiceAddresses::SetDatabaseEndpoint(server.Endpoint());
        engine::Scene scene;
        ComposeScene(scene);
        sdl::Offscreen canvas;
        std::vector<double> ms;
        const auto start = Clock::now();
        // VerKind stays 0 while the check is pending. The 5 s cap, above the server's 3 s, ends
        // the loop if no answer is taken.
        while (ClsData::VerKind == 0 && MsSince(start) < 5000) {
            const auto frame = Clock::now();
            scene.RunFrame();
            canvas.Draw(scene);
            ms.push_back(MsSince(frame));
        }
        // This is the length of the whole wait; the cost of single frames is in the counters
        // below.
        state.SetIterationTime(MsSince(start) / 1000);
        std::sort(ms.begin(), ms.end());
        state.counters["frames_in_flight"] = static_cast<double>(ms.size());
        state.counters["frame_mean_ms"] = [&] {
            double sum = 0;
            for (const double m : ms) sum += m;
            return sum / static_cast<double>(ms.size());
        }();
        // Indexes the sorted times: 200 frames give index 198, the second slowest, while 100 or
        // fewer give the slowest itself.
        state.counters["frame_p99_ms"] = ms[ms.size() * 99 / 100];
        state.counters["frame_max_ms"] = ms.back();
        // Stays 0 both when the cap ended the loop and when VerKind settled on a value other than
        // 2.
        state.counters["answered"] = ClsData::VerKind == 2 ? 1 : 0;
        services::ServiceAddresses::SetDatabaseEndpoint("");
    }
}
BENCHMARK(BM_TitleFramesWhileTheVersionCheckWaits)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
