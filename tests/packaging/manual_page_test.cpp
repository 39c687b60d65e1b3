#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

std::string SourceFile(const std::string& name) {
    const char* root = std::getenv("ZIBBET_SOURCE_DIR");
    std::ifstream in(std::string(root == nullptr ? "." : root) + "/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Options(const std::string& text, const std::regex& option) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        found.insert(std::regex_replace(it->str(), std::regex(R"(\\-)"), "-"));
    return found;
}

// The README's section under `heading`, up to the next section of the same level.
std::string Section(const std::string& readme, const std::string& heading) {
    const auto start = readme.find("\n" + heading + "\n");
    if (start == std::string::npos) return {};
    const auto end = readme.find("\n## ", start + heading.size() + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(ManualPage, NamesEveryOptionOfTheReadmeAndNoOther) {
    const std::string readme = SourceFile("README.md");
    const struct {
        const char* heading;
        const char* page;
    } rows[] = {
        {"## Command line", "packaging/zibbet.6"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        const std::string section = Section(readme, row.heading);
        const std::string page = SourceFile(row.page);
        ASSERT_FALSE(section.empty()) << "no section " << row.heading;
        ASSERT_FALSE(page.empty());
        const std::set<std::string> documented = Options(section, std::regex(R"(--[a-z0-9][a-z0-9-]*)"));
        const std::set<std::string> described =
            Options(page, std::regex(R"((\\-){2}[a-z0-9]([a-z0-9]|\\-)*)"));
        for (const std::string& option : documented)
            EXPECT_TRUE(described.contains(option)) << option << " is missing from the manual page";
        for (const std::string& option : described)
            EXPECT_TRUE(documented.contains(option)) << option << " is not in the README";
    }
}

}  // namespace
