/*
 * Turns the command line into one action and returns that action's result as the exit status. Help
 * and icon rendering finish before ApplyLaunchOptions, so neither depends on a data folder;
 * export, import and play come after it. Rejected arguments and a failed ApplyLaunchOptions both
 * give 2, but only the former prints the usage text.
 */
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/icon_export.h"
#include "app/launch.h"
#include "app/save_transfer.h"
#include "platform/text/quoted_token.h"

int main(int argc, char** argv) {
    LaunchOptions options;
    try {
        options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "zibbet: " << text::EscapedControls(e.what()) << '\n' << UsageText();
        return 2;
    }
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    // Packaging runs this at build time, where there may be no home folder.
    if (options.iconSize != 0) return RenderIcon(options.iconSize, options.iconPath, std::cerr);
    try {
        ApplyLaunchOptions(options);
    } catch (const std::runtime_error& e) {
        std::cerr << "zibbet: " << text::EscapedControls(e.what()) << '\n';
        return 2;
    }
    // Export is tested first, so it wins if both are set.
    if (!options.exportSave.empty()) return ExportSave(options.exportSave, std::cout, std::cerr);
    if (!options.importSave.empty()) return ImportSave(options.importSave, std::cout, std::cerr);
    return options.headless ? RunHeadless(options) : RunWindowed(options);
}
