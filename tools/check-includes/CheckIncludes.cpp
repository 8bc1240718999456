// check-includes SRC RULES: checks every #include of the sources under SRC against
// the table RULES (tools/include-rules.txt) and prints one line per breach, as
// "src/folder/File.h:LINE: ...". Exit status 0 when all hold, 1 on a breach, 2 when
// the table or the folder cannot be read.
//
// Folders are the top-level folders of SRC and the sub-folders of platform/
// (platform/core, platform/render, ...); a file directly in SRC is in folder "src".
// A file may include headers of its own folder and of the folders its row names.
//
// The table, one entry a line ('#' starts a comment):
//   FOLDER: FOLDER...            the folders FOLDER may include; platform/* is
//                                every platform sub-folder
//   third-party: PREFIX...       #include <...> prefixes only platform/ may use
//   except FILE: INCLUDE         FILE (as printed: src/look/X.cpp) may keep
//                                #include INCLUDE (written as in the file, "..." or
//                                <...>); an exception nothing needs any more is a
//                                breach too
//   cycles-allowed-within: F     the table's edges may form cycles inside F/ (its
//                                sub-folders); anywhere else a cycle is a breach
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rules {
  std::map<std::string, std::set<std::string>> allowed;  // folder -> folders it may include
  std::vector<std::string> thirdParty;                   // header prefixes, "<SDL"
  std::map<std::pair<std::string, std::string>, bool> exceptions;  // (file, include) -> used
  std::vector<std::string> cyclesAllowedWithin;
};

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool readRules(const fs::path& path, Rules& rules) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << path.string() << ": cannot be read\n";
    return false;
  }
  bool ok = true;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
      std::cerr << path.string() << ":" << number << ": expected \"NAME: VALUES\"\n";
      ok = false;
      continue;
    }
    const std::string head = trim(line.substr(0, colon));
    const std::vector<std::string> values = words(line.substr(colon + 1));
    if (head == "third-party") {
      rules.thirdParty.insert(rules.thirdParty.end(), values.begin(), values.end());
    } else if (head == "cycles-allowed-within") {
      rules.cyclesAllowedWithin.insert(rules.cyclesAllowedWithin.end(), values.begin(), values.end());
    } else if (head.rfind("except ", 0) == 0) {
      const std::string file = trim(head.substr(7));
      if (file.empty() || values.size() != 1) {
        std::cerr << path.string() << ":" << number << ": expected \"except FILE: INCLUDE\"\n";
        ok = false;
        continue;
      }
      rules.exceptions[{file, values[0]}] = false;
    } else if (head.find(' ') != std::string::npos) {
      std::cerr << path.string() << ":" << number << ": \"" << head << "\" is not a folder\n";
      ok = false;
    } else {
      std::set<std::string>& row = rules.allowed[head];
      row.insert(values.begin(), values.end());
    }
  }
  return ok;
}

// The folder of a path relative to SRC ("fighter/Character.h" -> "fighter",
// "platform/core/Scene.h" -> "platform/core", "main.cpp" -> "src").
std::string folderOf(const fs::path& relative) {
  auto it = relative.begin();
  if (it == relative.end()) return "src";
  const std::string first = it->string();
  if (++it == relative.end()) return "src";
  if (first != "platform") return first;
  const std::string second = it->string();
  if (++it == relative.end()) return "platform";
  return "platform/" + second;
}

bool isPlatform(const std::string& folder) { return folder == "platform" || folder.rfind("platform/", 0) == 0; }

bool mayInclude(const Rules& rules, const std::string& from, const std::string& to) {
  if (from == to) return true;
  auto row = rules.allowed.find(from);
  if (row == rules.allowed.end()) return false;
  if (row->second.count(to)) return true;
  return to.rfind("platform/", 0) == 0 && row->second.count("platform/*");
}

bool isSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

// The text of an #include directive on `line` ("match/CGame.h" or <SDL.h>), with
// its delimiters, or empty.
std::string includeOf(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return {};
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return {};
  const char close = line[i] == '"' ? '"' : '>';
  const std::size_t end = line.find(close, i + 1);
  if (end == std::string::npos) return {};
  return line.substr(i, end - i + 1);
}

// The groups of folders whose table edges form a cycle ("a, b, c"), except those
// whose folders all lie inside a folder named by cycles-allowed-within.
std::vector<std::string> tableCycles(const Rules& rules, const std::set<std::string>& platformFolders) {
  std::map<std::string, std::set<std::string>> graph;
  for (const auto& [from, tos] : rules.allowed)
    for (const std::string& to : tos) {
      if (to == "platform/*") graph[from].insert(platformFolders.begin(), platformFolders.end());
      else graph[from].insert(to);
      graph[to];
    }
  graph.erase("platform/*");
  std::map<std::string, std::set<std::string>> reach;  // folder -> folders its edges lead to
  for (const auto& entry : graph) {
    std::set<std::string>& seen = reach[entry.first];
    std::vector<std::string> todo(entry.second.begin(), entry.second.end());
    while (!todo.empty()) {
      const std::string next = todo.back();
      todo.pop_back();
      if (!seen.insert(next).second) continue;
      for (const std::string& after : graph[next]) todo.push_back(after);
    }
  }
  auto tolerated = [&](const std::string& folder) {
    return std::any_of(rules.cyclesAllowedWithin.begin(), rules.cyclesAllowedWithin.end(),
                       [&](const std::string& f) { return folder.rfind(f + "/", 0) == 0; });
  };
  std::vector<std::string> cycles;
  std::set<std::string> grouped;
  for (const auto& [folder, leadsTo] : reach) {
    if (grouped.count(folder) || !leadsTo.count(folder)) continue;
    std::vector<std::string> group;
    for (const std::string& other : leadsTo)
      if (reach[other].count(folder)) group.push_back(other);
    grouped.insert(group.begin(), group.end());
    if (std::all_of(group.begin(), group.end(), tolerated)) continue;
    std::string text;
    for (const std::string& g : group) text += (text.empty() ? "" : ", ") + g;
    cycles.push_back(text);
  }
  return cycles;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: check-includes SRC RULES\n";
    return 2;
  }
  const fs::path src = argv[1];
  Rules rules;
  if (!readRules(argv[2], rules)) return 2;
  std::error_code ec;
  if (!fs::is_directory(src, ec)) {
    std::cerr << src.string() << ": not a folder\n";
    return 2;
  }

  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src))
    if (entry.is_regular_file() && isSource(entry.path())) files.push_back(fs::relative(entry.path(), src));
  std::sort(files.begin(), files.end());

  std::set<std::string> platformFolders;
  for (const fs::path& f : files)
    if (const std::string folder = folderOf(f); isPlatform(folder)) platformFolders.insert(folder);

  const std::string shown = src.filename().empty() ? src.parent_path().filename().string() : src.filename().string();
  int breaches = 0;
  for (const fs::path& file : files) {
    const std::string from = folderOf(file);
    const std::string name = file.generic_string();
    std::ifstream in(src / file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const std::string include = includeOf(line);
      if (include.empty()) continue;
      const std::string target = include.substr(1, include.size() - 2);
      std::string problem;
      if (include.front() == '<') {
        const bool thirdParty = std::any_of(rules.thirdParty.begin(), rules.thirdParty.end(),
                                            [&](const std::string& p) { return include.rfind(p, 0) == 0; });
        if (thirdParty && !isPlatform(from)) problem = "only platform/ may include " + include;
      } else {
        // Paths are from SRC; one without a folder of SRC is next to the file.
        fs::path resolved = target;
        if (!fs::exists(src / resolved)) resolved = file.parent_path() / target;
        if (!fs::exists(src / resolved)) {
          problem = "includes \"" + target + "\", which is not under " + shown + "/";
        } else {
          const std::string to = folderOf(resolved.lexically_normal());
          if (!mayInclude(rules, from, to)) problem = from + "/ may not include " + to + "/ (\"" + target + "\")";
        }
      }
      if (problem.empty()) continue;
      auto exception = rules.exceptions.find({shown + "/" + name, include});
      if (exception != rules.exceptions.end()) {
        exception->second = true;
        continue;
      }
      std::cout << shown << "/" << name << ":" << number << ": " << problem << "\n";
      ++breaches;
    }
  }

  for (const auto& [key, used] : rules.exceptions)
    if (!used) {
      std::cout << argv[2] << ": the exception for " << key.first << " including " << key.second
                << " is no longer needed: remove it\n";
      ++breaches;
    }
  for (const std::string& cycle : tableCycles(rules, platformFolders)) {
    std::cout << argv[2] << ": the allowed edges form a cycle among " << cycle << "\n";
    ++breaches;
  }
  if (breaches) {
    std::cout << breaches << " include rule breach" << (breaches == 1 ? "" : "es") << "\n";
    return 1;
  }
  return 0;
}
