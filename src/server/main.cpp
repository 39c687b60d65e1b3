// zibbet-server: the games server that players share.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/crypto.h"
#include "server/options.h"
#include "server/server_main.h"

// Returns 0 after printing help, 2 with the usage text when the arguments are refused, and 1 when
// a command throws; otherwise the command's own result is the exit code.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    server::Options options;
    try {
        // Help is recognised only as the first argument, before the options are parsed.
        if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
            std::cout << server::Usage();
            return 0;
        }
        options = server::ParseOptions(args);
    } catch (const std::invalid_argument& error) {
        std::cerr << "zibbet-server: " << error.what() << "\n" << server::Usage();
        return 2;
    }
    try {
        // Runs ahead of the choice of command, so all three start after it.
        server::StartCrypto();
        if (options.command == "migrate") return server::MigrateOnly(options);
        if (options.command == "moderate") return server::Moderate(options);
        return server::Serve(options);
    } catch (const std::exception& error) {
        std::cerr << "zibbet-server: " << error.what() << "\n";
        return 1;
    }
}
