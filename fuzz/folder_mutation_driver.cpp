// Drives save_folder_fuzz without libFuzzer, so that the whole game can be fuzzed with the compiler
// that builds it (the sanitizer preset's): random mutations of the kept save files of a played game
// (bits flipped, bytes set, files cut, stretches copied, files dropped), one folder each, for a number
// of seconds. A sanitizer report or an abort ends the run; the input it died on stays in the findings
// folder, in the target's input form.
//   folder_mutation_driver SECONDS SAVES_DIR FINDINGS_DIR [SEED]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "persistence/save_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Mutate(Bytes& file, std::mt19937_64& random) {
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % (n == 0 ? 1 : n)); };
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes && !file.empty(); ++i) {
        switch (random() % 5) {
            case 0:
                file[pick(file.size())] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:
                file[pick(file.size())] = static_cast<std::uint8_t>(random());
                break;
            case 2:
                file.resize(pick(file.size()));
                break;
            case 3: {
                const std::size_t from = pick(file.size());
                const std::size_t length = 1 + pick(std::min<std::size_t>(16, file.size() - from));
                const std::size_t to = pick(file.size() - length + 1);
                std::copy(file.begin() + static_cast<std::ptrdiff_t>(from),
                          file.begin() + static_cast<std::ptrdiff_t>(from + length),
                          file.begin() + static_cast<std::ptrdiff_t>(to));
                break;
            }
            default: {
                // an int32 set to one of the values that break arithmetic
                static constexpr std::uint32_t kValues[] = {0,          1,          0x7FFFFFFF,
                                                            0x80000000, 0xFFFFFFFF, 0x7F800000};
                const std::uint32_t value = kValues[random() % std::size(kValues)];
                if (file.size() >= 4) {
                    const std::size_t at = pick(file.size() - 3);
                    for (int b = 0; b < 4; ++b)
                        file[at + static_cast<std::size_t>(b)] = (value >> (8 * b)) & 0xFF;
                }
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: folder_mutation_driver SECONDS SAVES_DIR FINDINGS_DIR [SEED]\n", stderr);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const std::filesystem::path saves = argv[2];
    const std::filesystem::path findings = argv[3];
    std::mt19937_64 random(argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1);
    std::vector<Bytes> kept;
    for (const std::string_view file : save_files::kAll)
        kept.push_back(Read(saves / std::string(file.substr(1))));
    std::filesystem::create_directories(findings);
    const std::filesystem::path current = findings / "current-input";

    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long executions = 0;
    while (std::chrono::steady_clock::now() < until) {
        std::vector<Bytes> files = kept;
        const int touched = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < touched; ++i) {
            Bytes& file = files[random() % files.size()];
            if (random() % 8 == 0) {
                file.clear();  // no such file
            } else {
                Mutate(file, random);
            }
        }
        Bytes input;
        for (const Bytes& file : files) {
            const std::size_t length = std::min<std::size_t>(file.size(), 0xFFFF);
            input.push_back(static_cast<std::uint8_t>(length & 0xFF));
            input.push_back(static_cast<std::uint8_t>(length >> 8));
            input.insert(input.end(), file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        }
        std::ofstream(current, std::ios::binary)
            .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++executions;
    }
    std::filesystem::remove(current);
    std::printf("stat::number_of_executed_units: %ld\n", executions);
    return 0;
}
