// native-only: runs the game's executable for its usage.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

// The folder comes from the environment, or is the current one if the variable is unset. A file
// that cannot be opened gives an empty string and no error, so the test asserts that the texts it
// needs are not empty.
std::string SourceFile(const std::string& name) {
    const char* root = std::getenv("ZIBBET_SOURCE_DIR");
    std::ifstream in(std::string(root == nullptr ? "." : root) + "/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string HelpOf(const std::string& executable) {
    std::string out;
    // The pipe carries only standard output. If the program cannot be started or prints its usage
    // elsewhere, the result lacks "usage:" and the test's assertion shows what did arrive.
    if (FILE* pipe = popen((executable + " --help").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Manual pages write a hyphen as \-, so a match such as \-\-some\-option is turned into
// --some-option and can be compared with the plain texts. Plain matches pass through unchanged,
// and the set drops repeated mentions.
std::set<std::string> Options(const std::string& text, const std::regex& option) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        found.insert(std::regex_replace(it->str(), std::regex(R"(\\-)"), "-"));
    return found;
}

// The README's section under `heading`, up to the next section of the same level.
std::string Section(const std::string& readme, const std::string& heading) {
    // The line breaks on both sides make this match a whole line, so a longer heading that starts
    // the same way is not taken. A heading on the very first line would not be found.
    const auto start = readme.find("\n" + heading + "\n");
    if (start == std::string::npos) return {};
    // The search starts at the line break that ends the heading, so the section cannot end at its
    // own heading. "## " with its space does not match "### ", which keeps subsections inside.
    const auto end = readme.find("\n## ", start + heading.size() + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(ManualPage, NamesEveryOptionOfTheReadmeAndTheUsageAndNoOther) {
    const std::string readme = SourceFile("README.md");
    const struct {
        const char* heading;
        const char* executable;
        const char* page;
    } rows[] = {
        {"## Command line", ZIBBET_EXECUTABLE, "packaging/game/zibbet.6"},
        {"## The games server", ZIBBET_SERVER_EXECUTABLE, "packaging/server/zibbet-server.8"},
    };
    const std::regex plain(R"(--[a-z0-9][a-z0-9-]*)");
    // Both leading hyphens must be escaped. An option written with plain hyphens in the page is
    // not collected and is then reported as missing.
    const std::regex roff(R"((\\-){2}[a-z0-9]([a-z0-9]|\\-)*)");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        const std::string section = Section(readme, row.heading);
        const std::string usage = HelpOf(row.executable);
        const std::string page = SourceFile(row.page);
        // An empty section or usage would give an empty set, and the loops over it would pass
        // without checking anything.
        ASSERT_FALSE(section.empty()) << "no section " << row.heading;
        ASSERT_NE(usage.find("usage:"), std::string::npos) << usage;
        ASSERT_FALSE(page.empty());
        const std::set<std::string> inReadme = Options(section, plain);
        const std::set<std::string> inUsage = Options(usage, plain);
        const std::set<std::string> described = Options(page, roff);
        for (const std::string& option : inReadme)
            EXPECT_TRUE(described.contains(option)) << option << " of the README is missing from the page";
        for (const std::string& option : inUsage)
            EXPECT_TRUE(described.contains(option)) << option << " of --help is missing from the page";
        for (const std::string& option : described)
            EXPECT_TRUE(inReadme.contains(option) || inUsage.contains(option))
                << option << " is in neither the README nor --help";
    }
}

}  // namespace
