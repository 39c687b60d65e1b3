// The include rule, read off the sources: which folder may include which, and where the outside
// libraries' headers may appear.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's folders from the bottom up: a folder may include its own rank and those below.
// The four subsystems share a rank: their calls between each other are documented, not ordered.
const std::map<std::string, int> kGameRank{
    {"state", 0},       {"persistence", 1}, {"board", 2}, {"combat", 2},
    {"progression", 2}, {"shell", 2},       {"app", 3},
};

// Outside libraries and the folders that may include them; any other header is free.
struct Library {
    const char* name;
    // Has to match the whole header name, since Violation uses regex_match and not a search.
    std::regex header;
    // Compared with both the file's full folder and its top folder: "server" also admits
    // server/redis, while "server/redis" does not admit the rest of server.
    std::set<std::string> folders;
};
// Built on the first call and kept, so the expressions are not compiled again for each include
// checked.
const std::vector<Library>& Libraries() {
    static const std::vector<Library> libraries{
        {"SDL", std::regex(R"(^(SDL2?/.*|SDL(_\w+)?\.h|fontconfig/.*)$)"), {"platform/sdl"}},
        {"curl", std::regex("^curl/.*"), {"platform/services"}},
        {"JSON", std::regex("^nlohmann/.*"), {"platform/services", "platform/text", "server"}},
        {"GMP", std::regex(R"(^gmpxx?\.h$)"), {"platform/numeric"}},
        {"Beast", std::regex("^boost/.*"), {"server"}},
        {"SQLite", std::regex(R"(^sqlite3\.h$)"), {"server"}},
        {"libpq", std::regex(R"(^(libpq-fe\.h|postgresql/.*|libpq/.*))"), {"server"}},
        {"hiredis", std::regex("^hiredis/.*"), {"server/redis"}},
        {"libsodium", std::regex(R"(^sodium(\.h|/.*)$)"), {"server"}},
    };
    return libraries;
}

// "platform/engine/scene.h" -> "platform/engine", "server/redis/x.cpp" -> "server/redis",
// "board/x.cpp" -> "board".
std::string FolderOf(const std::string& path) {
    const auto first = path.find('/');
    // A bare file name has no folder; Violation lets a quoted header of this kind pass.
    if (first == std::string::npos) return "";
    std::string top = path.substr(0, first);
    // Only these two are split into subfolders. Any other path is cut at its first slash, however
    // deep it goes.
    if (top != "platform" && top != "server") return top;
    const auto second = path.find('/', first + 1);
    return second == std::string::npos ? top : path.substr(0, second);
}

std::string TopOf(const std::string& folder) {
    // Without a slash, find gives npos and substr returns the whole name, so "board" stays "board"
    // and "platform/ui" becomes "platform".
    return folder.substr(0, folder.find('/'));
}

// Why `file` (a path below src/) may not include `header`, or nothing if it may.
std::optional<std::string> Violation(const std::string& file, const std::string& header, bool angled) {
    const std::string from = FolderOf(file);
    // Angled includes are held to the library table alone, quoted ones to the folder rules below.
    if (angled) {
        for (const Library& library : Libraries()) {
            // The first library whose pattern fits decides; later entries are not asked.
            if (!std::regex_match(header, library.header)) continue;
            if (library.folders.count(from) != 0 || library.folders.count(TopOf(from)) != 0)
                return std::nullopt;
            return std::string(library.name) + " headers belong in their own folders";
        }
        // A header that fits no library, such as <vector>, may be included anywhere.
        return std::nullopt;
    }
    const std::string to = FolderOf(header);
    // Sharing a top folder is enough here, so platform folders may include one another.
    // PlatformCycle is what keeps them from doing so in a circle.
    if (to.empty() || TopOf(to) == TopOf(from)) return std::nullopt;
    const std::string fromTop = TopOf(from);
    const std::string toTop = TopOf(to);
    // The order of these checks matters. Platform as a target is open to everyone, so it is
    // settled first; once platform and server are dealt with on both sides, only game folders are
    // left for the rank table.
    if (toTop == "platform") return std::nullopt;
    if (fromTop == "platform") return "platform code includes no game header";
    if (toTop == "server") return "only the server includes the server";
    if (fromTop == "server") return "the server shares platform code, never the game's";
    const auto fromRank = kGameRank.find(fromTop);
    const auto toRank = kGameRank.find(toTop);
    // An unranked folder is refused, not let through, so a new game folder needs an entry in
    // kGameRank before includes can cross its border.
    if (fromRank == kGameRank.end() || toRank == kGameRank.end()) return "unknown folder";
    // The ranks alone would refuse this too, as app stands highest and app's own files have
    // returned above; the check only gives a plainer reason.
    if (toTop == "app") return "only app includes app";
    // Equal ranks pass: board may include shell, both at 2, while state at 0 may not include
    // persistence at 1.
    if (toRank->second > fromRank->second) return fromTop + " sits below " + toTop;
    return std::nullopt;
}

struct Include {
    std::string file;  // below src/
    std::string header;
    bool angled;
    int line;
};

fs::path SourceRoot() {
    // Goes two levels up from the test data folder, so "x/tests/data" leads to "x/src". A trailing
    // slash in the macro would use up one of those steps.
    return fs::path(ZIBBET_TEST_DATA).parent_path().parent_path() / "src";
}

std::vector<Include> ReadIncludes(const fs::path& root) {
    // Captures the opening mark and the header name. The anchor lets only spaces stand before the
    // #, so an include behind // is not counted.
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
        // The generic form has forward slashes on every platform, which FolderOf depends on.
        const std::string file = fs::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        std::smatch match;
        for (int line = 1; std::getline(in, text); ++line)
            if (std::regex_search(text, match, directive))
                found.push_back({file, match[2], match[1] == "<", line});
    }
    return found;
}

// A cycle among the platform folders as "a -> b -> a", or "" when they form none.
std::string PlatformCycle(const std::vector<Include>& includes) {
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& include : includes) {
        const std::string from = FolderOf(include.file);
        const std::string to = FolderOf(include.header);
        // A folder that includes itself is left out, or it would be reported as a circle of one.
        if (include.angled || TopOf(from) != "platform" || TopOf(to) != "platform" || from == to) continue;
        edges[from].insert(to);
    }
    // A folder not yet visited reads as 0, the value operator[] creates for a missing key.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    // Depth-first search that returns true as soon as it meets a folder still on the current path,
    // with the cycle written out. It is a std::function so that it can call itself.
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        // operator[] may add an empty entry for a folder that includes no other. That is harmless
        // to the loops running over edges, as inserting into a std::map leaves its iterators
        // valid.
        for (const std::string& next : edges[node]) {
            if (state[next] == 1) {
                // The path may begin with folders that only lead to the circle, so printing starts
                // at the repeated one: path a, b, c with next b gives "b -> c -> b".
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    cycle += *it + " -> ";
                cycle += next;
                return true;
            }
            if (state[next] == 0 && visit(next)) return true;
        }
        path.pop_back();
        // Nothing reachable from here closes a circle, so later visits can skip this folder.
        state[node] = 2;
        return false;
    };
    // One start is not enough, as the folders may form separate groups.
    for (const auto& [node, _] : edges)
        if (state[node] == 0 && visit(node)) break;
    return cycle;
}

TEST(IncludeRules, EachRuleRefusesWhatItForbidsAndAllowsTheRest) {
    // The paths are plain text for Violation; no such files need to exist.
    const struct {
        const char* file;
        const char* header;
        bool angled;
        bool allowed;
    } rows[] = {
        {"platform/engine/scene.h", "board/battle_manager.h", false, false},
        {"platform/ui/label.h", "state/cls_data.h", false, false},
        {"state/cls_data.h", "board/battle_manager.h", false, false},
        {"state/cls_data.h", "persistence/save_files.h", false, false},
        {"persistence/save_codec.cpp", "shell/com01.h", false, false},
        {"board/battle_board.cpp", "app/templates.h", false, false},
        {"server/storage.cpp", "state/cls_data.h", false, false},
        {"shell/com01.cpp", "server/storage.h", false, false},
        {"board/battle_board.cpp", "shell/com01.h", false, true},
        {"shell/loaded_game.cpp", "progression/cls_ad.h", false, true},
        {"persistence/save_codec.cpp", "state/saved_records.h", false, true},
        {"app/templates.cpp", "combat/nemo_test.h", false, true},
        {"server/storage.cpp", "platform/text/json_reader.h", false, true},
        {"platform/render/art.cpp", "platform/ui/label.h", false, true},
        {"app/main.cpp", "SDL.h", true, false},
        {"platform/ui/label.h", "SDL2/SDL.h", true, false},
        {"platform/sdl/window.cpp", "SDL.h", true, true},
        {"platform/sdl/fonts.cpp", "SDL_ttf.h", true, true},
        {"shell/cloud_save.cpp", "nlohmann/json.hpp", true, false},
        {"platform/services/realtime_database.cpp", "curl/curl.h", true, true},
        {"platform/text/json_reader.cpp", "curl/curl.h", true, false},
        {"server/http.cpp", "boost/beast/http.hpp", true, true},
        {"server/store.cpp", "sqlite3.h", true, true},
        {"server/store.cpp", "nlohmann/json.hpp", true, true},
        {"platform/services/network.cpp", "boost/beast/http.hpp", true, false},
        {"persistence/x.cpp", "sqlite3.h", true, false},
        {"board/x.cpp", "hiredis/hiredis.h", true, false},
        {"server/postgres_storage.cpp", "hiredis/hiredis.h", true, false},
        {"server/redis/redis_client.cpp", "hiredis/hiredis.h", true, true},
        {"platform/app/x.cpp", "sodium.h", true, false},
        {"state/x.h", "gmpxx.h", true, false},
        {"state/x.h", "vector", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " includes " + row.header);
        EXPECT_EQ(!Violation(row.file, row.header, row.angled).has_value(), row.allowed);
    }
}

TEST(IncludeRules, FindsACycleAmongPlatformFolders) {
    EXPECT_EQ(PlatformCycle({{"platform/ui/a.cpp", "platform/render/b.h", false, 1},
                             {"platform/render/b.cpp", "platform/engine/c.h", false, 1}}),
              "");
    // The map walks folders in name order, so the circle is reported from render although ui comes
    // first in the input.
    EXPECT_EQ(PlatformCycle({{"platform/ui/a.cpp", "platform/render/b.h", false, 1},
                             {"platform/render/b.cpp", "platform/ui/c.h", false, 1}}),
              "platform/render -> platform/ui -> platform/render");
}

TEST(IncludeRules, TheSourcesKeepThem) {
    const std::vector<Include> includes = ReadIncludes(SourceRoot());
    // With too few includes read, the checks below would pass having proved nothing.
    ASSERT_GT(includes.size(), 100u) << "no sources found below " << SourceRoot();
    // ADD_FAILURE does not end the test, so one run lists every offending include.
    for (const Include& include : includes)
        if (const auto why = Violation(include.file, include.header, include.angled))
            ADD_FAILURE() << include.file << ":" << include.line << " includes " << include.header << ": "
                          << *why;
    EXPECT_EQ(PlatformCycle(includes), "") << "platform folders include each other in a circle";
}

}  // namespace
