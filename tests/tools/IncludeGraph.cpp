// Reads every #include line and every forward declaration of a source tree and
// checks its dependency rule: folders only include folders of their own layer
// or below, and only declare classes of those; an include is written from the
// tree's root (none climbs out with ".."); the core includes no header but the
// C++ library's; no two folders include each other (directly or round a loop);
// and no knot of more than two files (a header and the source of the same name
// counted as one) includes itself round a loop. Prints every breach with its
// file and line and exits 1 when there is one.
//
// Usage: include_graph SRC_DIR
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The layers, lowest first; a folder may include its own layer and those below.
const std::vector<std::vector<std::string>> layers = {
    {"common"},
    {"platform"},
    {"audio", "graphics"},
    {"visualizations", "transitions", "presets", "menus", "ui", "overlay"},
    {"app"},
    {"platform/linux", "platform/win32", "platform/software", "platform/capture"},
};

// The only <...> headers the core may include: the C++ library's.
const char* const standardHeaders =
    "algorithm array atomic bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits "
    "clocale cmath condition_variable csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring "
    "ctime cwchar cwctype deque exception filesystem forward_list fstream functional future "
    "initializer_list iomanip ios iosfwd iostream istream iterator limits list locale map memory "
    "mutex new numeric optional ostream queue random ratio set shared_mutex sstream stack stdexcept "
    "streambuf string string_view system_error thread tuple type_traits typeindex typeinfo "
    "unordered_map unordered_set utility valarray variant vector";

// Libraries beside it that are the same on every platform: zlib, which the PNG
// encoder of both programs uses (linked statically into the Windows one).
const char* const portableHeaders = "zlib.h";

bool IsListed(const char* list, const std::string& name)
{
    std::stringstream names(list);
    std::string standard;
    while (names >> standard)
        if (standard == name)
            return true;
    return false;
}

int LayerOf(const std::string& folder)
{
    for (size_t i = 0; i < layers.size(); ++i)
        if (std::find(layers[i].begin(), layers[i].end(), folder) != layers[i].end())
            return int(i);
    return -1;
}

// "platform/linux/GlDevice.cpp" is in "platform/linux"; "platform/Window.h" in "platform".
std::string FolderOf(const std::string& path)
{
    const size_t first = path.find('/');
    if (first == std::string::npos)
        return "";
    const std::string top = path.substr(0, first);
    const size_t second = path.find('/', first + 1);
    if (top == "platform" && second != std::string::npos)
        return path.substr(0, second);
    return top;
}

// Everything but the platform backends is the core.
bool InCore(const std::string& folder) { return LayerOf(folder) != int(layers.size()) - 1; }

// A header and the source of the same name in the same folder are one unit.
std::string UnitOf(const std::string& path) { return path.substr(0, path.rfind('.')); }

struct Include {
    int line;
    std::string name;
    bool angled;
};

std::vector<Include> IncludesOf(const fs::path& file)
{
    std::vector<Include> includes;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        size_t p = line.find_first_not_of(" \t");
        if (p == std::string::npos || line[p] != '#')
            continue;
        p = line.find_first_not_of(" \t", p + 1);
        if (p == std::string::npos || line.compare(p, 7, "include") != 0)
            continue;
        p = line.find_first_not_of(" \t", p + 7);
        if (p == std::string::npos || (line[p] != '"' && line[p] != '<'))
            continue;
        const size_t close = line.find(line[p] == '"' ? '"' : '>', p + 1);
        if (close != std::string::npos)
            includes.push_back({number, line.substr(p + 1, close - p - 1), line[p] == '<'});
    }
    return includes;
}

// "a/./b/../c.h" -> "a/c.h"; empty when it climbs above the root.
std::string Normalized(const std::string& path)
{
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '/')) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (parts.empty())
                return "";
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    std::string joined;
    for (const std::string& p : parts)
        joined += (joined.empty() ? "" : "/") + p;
    return joined;
}

// A header of the tree, or one generated from its NAME.in beside it.
bool InTree(const fs::path& root, const std::string& name)
{
    return !name.empty() && (fs::is_regular_file(root / name) || fs::is_regular_file(root / (name + ".in")));
}

struct Token {
    int line;
    std::string text;
};

// Identifiers and single punctuation characters, without comments, literals
// and preprocessor lines.
std::vector<Token> TokensOf(const fs::path& file)
{
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Token> tokens;
    int line = 1;
    bool lineStart = true;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (lineStart && c == '#') {
            while (i < text.size() && text[i] != '\n') {
                const bool continued = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n';
                line += continued;
                i += continued ? 2 : 1;
            }
        } else if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? text.size() : end + 2;
            line += int(std::count(text.begin() + long(i), text.begin() + long(stop), '\n'));
            i = stop;
        } else if (c == '"' || c == '\'') {
            for (++i; i < text.size() && text[i] != c && text[i] != '\n'; ++i)
                if (text[i] == '\\')
                    ++i;
            ++i;
            lineStart = false;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const size_t start = i;
            while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
                ++i;
            tokens.push_back({line, text.substr(start, i - start)});
            lineStart = false;
        } else {
            tokens.push_back({line, std::string(1, c)});
            ++i;
            lineStart = false;
        }
    }
    return tokens;
}

struct Declaration {
    int line;
    std::string name; // with its namespaces: "platform::Window"
    bool defined;     // a definition, not a forward declaration
};

// The classes a file defines or declares at namespace scope.
std::vector<Declaration> ClassesOf(const fs::path& file)
{
    const std::vector<Token> tokens = TokensOf(file);
    std::vector<Declaration> classes;
    std::vector<std::pair<std::string, int>> namespaces; // name, brace depth inside it
    int depth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        if (t == "{") {
            ++depth;
        } else if (t == "}") {
            if (!namespaces.empty() && namespaces.back().second == depth)
                namespaces.pop_back();
            --depth;
        } else if (t == "namespace") {
            std::string name;
            size_t j = i + 1;
            for (; j < tokens.size() && tokens[j].text != "{" && tokens[j].text != ";" && tokens[j].text != "="; ++j)
                name += tokens[j].text;
            if (j < tokens.size() && tokens[j].text == "{") {
                namespaces.push_back({name, depth + 1});
                ++depth;
                i = j;
            }
        } else if ((t == "class" || t == "struct") && i + 2 < tokens.size()) {
            const std::string before = i ? tokens[i - 1].text : "";
            const bool atNamespaceScope = depth == (namespaces.empty() ? 0 : namespaces.back().second);
            if (!atNamespaceScope || before == "enum" || before == "friend" || before == "<" || before == ",")
                continue;
            const std::string& name = tokens[i + 1].text;
            const std::string& after = tokens[i + 2].text;
            if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_')
                continue;
            if (after != ";" && after != "{" && after != ":" && after != "final")
                continue;
            std::string qualified;
            for (const auto& ns : namespaces)
                if (!ns.first.empty())
                    qualified += ns.first + "::";
            classes.push_back({tokens[i].line, qualified + name, after != ";"});
        }
    }
    return classes;
}

// Tarjan's strongly connected components of a graph given as adjacency sets.
std::vector<std::vector<std::string>> Components(const std::map<std::string, std::set<std::string>>& graph)
{
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> components;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        auto edges = graph.find(v);
        if (edges != graph.end()) {
            for (const std::string& w : edges->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        if (low[v] == index[v]) {
            std::vector<std::string> component;
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                component.push_back(w);
            } while (w != v);
            std::sort(component.begin(), component.end());
            components.push_back(component);
        }
    };
    for (const auto& node : graph)
        if (!index.count(node.first))
            visit(node.first);
    return components;
}

using Arrows = std::map<std::pair<std::string, std::string>, std::string>;

// The arrows of graph that stay inside component, each shown by its first include.
void PrintArrowsWithin(const std::vector<std::string>& component,
                       const std::map<std::string, std::set<std::string>>& graph, const Arrows& firstArrow)
{
    for (const std::string& from : component)
        for (const std::string& to : graph.at(from))
            if (std::binary_search(component.begin(), component.end(), to))
                std::printf("    %s\n", firstArrow.at({from, to}).c_str());
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: include_graph SRC_DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<std::string> sources;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            sources.push_back(fs::relative(entry.path(), root).generic_string());
    }
    std::sort(sources.begin(), sources.end());

    // Where each class is defined: the folders, for its lowest layer.
    std::map<std::string, std::set<std::string>> definedIn;
    std::map<std::string, std::vector<Declaration>> declarations;
    for (const std::string& from : sources) {
        declarations[from] = ClassesOf(root / from);
        for (const Declaration& d : declarations[from])
            if (d.defined)
                definedIn[d.name].insert(FolderOf(from));
    }

    std::map<std::string, std::set<std::string>> folders, units;
    // The first include or declaration seen for each arrow, so a loop can be shown by its lines.
    Arrows firstArrow;
    int breaches = 0;
    const auto breach = [&](const char* what, const std::string& where, const std::string& text) {
        std::printf("%s: %s %s\n", what, where.c_str(), text.c_str());
        ++breaches;
    };
    // An arrow between folders, checked against the order of the layers.
    const auto folderArrow = [&](const std::string& from, const std::string& where, const std::string& toFolder,
                                 const std::string& text) {
        const std::string fromFolder = FolderOf(from);
        if (toFolder == fromFolder)
            return;
        folders[fromFolder].insert(toFolder);
        firstArrow.emplace(std::make_pair(fromFolder, toFolder), where + " " + text);
        const int fromLayer = LayerOf(fromFolder), toLayer = LayerOf(toFolder);
        if (fromLayer < 0 || toLayer < 0)
            breach("unknown folder", where, text);
        else if (toLayer > fromLayer)
            breach("against the order", where, text);
    };

    for (const std::string& from : sources) {
        const std::string fromFolder = FolderOf(from);
        units[UnitOf(from)];
        folders[fromFolder];
        for (const Include& include : IncludesOf(root / from)) {
            const std::string where = from + ":" + std::to_string(include.line);
            const std::string text = "includes " + (include.angled ? "<" + include.name + ">" : include.name);
            if (include.angled) {
                if (InCore(fromFolder) && !IsListed(standardHeaders, include.name) &&
                    !IsListed(portableHeaders, include.name))
                    breach("platform header in the core", where, text);
                continue;
            }
            std::string name = include.name;
            if (name.find("..") != std::string::npos) {
                breach("climbs out of its folder", where, text);
                name = Normalized(fs::path(from).parent_path().generic_string() + "/" + name);
            } else if (!InTree(root, name)) {
                const std::string beside = Normalized(fs::path(from).parent_path().generic_string() + "/" + name);
                if (InTree(root, beside)) {
                    breach("not written from the root", where, text);
                    name = beside;
                }
            }
            if (!InTree(root, name)) {
                breach("not in the tree", where, text);
                continue;
            }
            if (UnitOf(name) != UnitOf(from)) {
                units[UnitOf(from)].insert(UnitOf(name));
                firstArrow.emplace(std::make_pair(UnitOf(from), UnitOf(name)), where + " includes " + name);
            }
            folderArrow(from, where, FolderOf(name), text);
        }
        for (const Declaration& d : declarations[from]) {
            auto defined = definedIn.find(d.name);
            if (d.defined || defined == definedIn.end() || defined->second.count(fromFolder))
                continue;
            // The platform interfaces name the handles each backend defines.
            if (fromFolder == "platform" && std::none_of(defined->second.begin(), defined->second.end(), InCore))
                continue;
            std::string lowest = *defined->second.begin();
            for (const std::string& folder : defined->second)
                if (LayerOf(folder) < LayerOf(lowest))
                    lowest = folder;
            folderArrow(from, from + ":" + std::to_string(d.line), lowest,
                        "declares " + d.name + " of " + lowest + "/");
        }
    }
    for (const auto& component : Components(folders)) {
        if (component.size() > 1) {
            std::printf("folders include each other: %s\n", Joined(component).c_str());
            PrintArrowsWithin(component, folders, firstArrow);
            ++breaches;
        }
    }
    for (const auto& component : Components(units)) {
        if (component.size() > 2) {
            std::printf("knot of %zu files: %s\n", component.size(), Joined(component).c_str());
            PrintArrowsWithin(component, units, firstArrow);
            ++breaches;
        }
    }
    std::printf("%zu files, %zu folders, %zu units, %d breaches\n", sources.size(), folders.size(), units.size(),
                breaches);
    return breaches ? 1 : 0;
}
