#pragma once
// What an install holds: the files and links under a prefix, and what they should be.
#include "Cues.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace release {

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each file and link under `root`, relative, links shown with their target.
inline std::set<std::string> layout(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = e.path().lexically_relative(root).string();
        if (e.is_symlink()) out.insert(rel + " -> " + fs::read_symlink(e.path()).string());
        else if (e.is_regular_file()) out.insert(rel);
    }
    return out;
}

inline std::set<std::string> expectedLayout() {
    std::set<std::string> out{"lib/melodrix/melodrix", "bin/melodrix -> ../lib/melodrix/melodrix",
                              "share/applications/org.melodrix.Melodrix.desktop",
                              "share/metainfo/org.melodrix.Melodrix.metainfo.xml",
                              "share/icons/hicolor/64x64/apps/org.melodrix.Melodrix.png",
                              "share/doc/melodrix/copyright"};
    for (const std::string& cue : cueNames()) out.insert("lib/melodrix/" + cue);
    return out;
}

} // namespace release
