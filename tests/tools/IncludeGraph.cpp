// Reads the #include lines of a source tree and checks its dependency rule:
// folders only include folders of their own layer or below, no two folders
// include each other (directly or round a loop), and no knot of more than two
// files (a header and the source of the same name counted as one) includes
// itself round a loop. Prints every breach and exits 1 when there is one.
//
// Usage: include_graph SRC_DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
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

// A header and the source of the same name in the same folder are one unit.
std::string UnitOf(const std::string& path) { return path.substr(0, path.rfind('.')); }

std::vector<std::string> QuotedIncludes(const fs::path& file)
{
    std::vector<std::string> names;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        size_t p = line.find_first_not_of(" \t");
        if (p == std::string::npos || line.compare(p, 8, "#include") != 0)
            continue;
        const size_t open = line.find('"', p + 8);
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close != std::string::npos)
            names.push_back(line.substr(open + 1, close - open - 1));
    }
    return names;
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

// The arrows of graph that stay inside component, each shown by its first include.
void PrintArrowsWithin(const std::vector<std::string>& component,
                       const std::map<std::string, std::set<std::string>>& graph,
                       const std::map<std::pair<std::string, std::string>, std::string>& firstInclude)
{
    for (const std::string& from : component)
        for (const std::string& to : graph.at(from))
            if (std::binary_search(component.begin(), component.end(), to))
                std::printf("    %s\n", firstInclude.at({from, to}).c_str());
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
    std::map<std::string, std::set<std::string>> folders, units;
    // The first include seen for each arrow, so a loop can be shown by its lines.
    std::map<std::pair<std::string, std::string>, std::string> firstInclude;
    int breaches = 0;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        ++files;
        const std::string from = fs::relative(entry.path(), root).generic_string();
        const std::string fromFolder = FolderOf(from);
        units[UnitOf(from)];
        folders[fromFolder];
        for (const std::string& name : QuotedIncludes(entry.path())) {
            if (!fs::exists(root / name))
                continue; // a generated or system header
            const std::string toFolder = FolderOf(name);
            if (UnitOf(name) != UnitOf(from)) {
                units[UnitOf(from)].insert(UnitOf(name));
                firstInclude.emplace(std::make_pair(UnitOf(from), UnitOf(name)), from + " includes " + name);
            }
            if (toFolder == fromFolder)
                continue;
            folders[fromFolder].insert(toFolder);
            firstInclude.emplace(std::make_pair(fromFolder, toFolder), from + " includes " + name);
            const int fromLayer = LayerOf(fromFolder), toLayer = LayerOf(toFolder);
            if (fromLayer < 0 || toLayer < 0) {
                std::printf("unknown folder: %s includes %s\n", from.c_str(), name.c_str());
                ++breaches;
            } else if (toLayer > fromLayer) {
                std::printf("against the order: %s includes %s\n", from.c_str(), name.c_str());
                ++breaches;
            }
        }
    }
    for (const auto& component : Components(folders)) {
        if (component.size() > 1) {
            std::printf("folders include each other: %s\n", Joined(component).c_str());
            PrintArrowsWithin(component, folders, firstInclude);
            ++breaches;
        }
    }
    for (const auto& component : Components(units)) {
        if (component.size() > 2) {
            std::printf("knot of %zu files: %s\n", component.size(), Joined(component).c_str());
            PrintArrowsWithin(component, units, firstInclude);
            ++breaches;
        }
    }
    std::printf("%d files, %zu folders, %zu units, %d breaches\n", files, folders.size(), units.size(), breaches);
    return breaches ? 1 : 0;
}
