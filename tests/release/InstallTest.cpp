// The installed program: its layout under a prefix and the manifest of it, its desktop files as
// the validators see them, and its start through the link in bin/ with its sounds found.
#include "CommandResult.h"
#include "Cues.h"
#include "HeardCues.h"
#include "InstallLayout.h"
#include "InstallLock.h"
#include "LaunchedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace release {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The [Desktop Entry] group's keys and values.
std::map<std::string, std::string> desktopEntry(const fs::path& p) {
    std::map<std::string, std::string> keys;
    std::ifstream in(p);
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        // Each group header sets this anew, so keys of a later group cannot overwrite those of
        // [Desktop Entry].
        if (!line.empty() && line[0] == '[') inGroup = line == "[Desktop Entry]";
        const auto eq = line.find('=');
        // Splits at the first '=', so a value may hold more of them. If a key comes twice, the
        // last one wins.
        if (inGroup && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

std::pair<int, int> pngSize(const fs::path& p) {
    const std::string b = slurp(p);
    // A PNG starts with an 8-byte signature, then the IHDR chunk: 4 bytes of length, its name at
    // 12, the width at 16 and the height at 20, 24 bytes in all. A missing file reads as empty and
    // gives {0, 0}.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto be32 = [&](std::size_t at) {
        // The bytes go through uint8_t because a plain char may be signed, and one from 0x80 up
        // would then set all the bits above it. Bytes 0, 0, 0, 64 give 64.
        return int(std::uint8_t(b[at])) << 24 | int(std::uint8_t(b[at + 1])) << 16 | int(std::uint8_t(b[at + 2])) << 8 | int(std::uint8_t(b[at + 3]));
    };
    return {be32(16), be32(20)};
}

struct Install : ::testing::Test {
    fs::path dir;
    fs::path prefix;
    std::vector<fs::path> manifest; // the install's manifest, one path a line

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "melodrix-install-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        prefix = dir / "prefix";
        // Covers the reading of the manifest below as well as the install: the file is shared in
        // the build folder, and another test's install would replace it with paths under its own
        // prefix.
        const InstallLock lock(MELODRIX_BUILD_DIR "/install.lock");
        const CommandResult r = runCommand({MELODRIX_CMAKE, "--install", MELODRIX_BUILD_DIR, "--prefix", prefix.string()}, dir / "install.log");
        ASSERT_EQ(r.status, 0) << r.output;
        std::istringstream lines(slurp(MELODRIX_BUILD_DIR "/install_manifest.txt"));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) manifest.emplace_back(line);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_F(Install, LaysOutTheProgramWithItsSoundsAndTheDesktopFiles) {
    EXPECT_EQ(layout(prefix), expectedLayout());
    const fs::path app = prefix / "lib/melodrix";
    EXPECT_NE(fs::status(app / "melodrix").permissions() & fs::perms::owner_exec, fs::perms::none);
    // Both sides are resolved, as the temporary folder's own path may lead through a link.
    EXPECT_EQ(fs::canonical(prefix / "bin/melodrix"), fs::canonical(app / "melodrix"));
    for (const std::string& cue : cueNames()) {
        EXPECT_EQ(slurp(app / cue), slurp(fs::path(MELODRIX_SOUNDS_DIR) / cue)) << cue << " installed as built";
    }

    const auto entry = desktopEntry(prefix / "share/applications/org.melodrix.Melodrix.desktop");
    // at() throws on a missing key, so count() is asked first and a missing key fails as an empty
    // value.
    EXPECT_EQ(entry.count("Type") ? entry.at("Type") : "", "Application");
    EXPECT_EQ(entry.count("Name") ? entry.at("Name") : "", "Melodrix");
    EXPECT_EQ(entry.count("Comment") ? entry.at("Comment") : "", "Sequential tone game");
    // Words about this game only: no other product's name.
    EXPECT_EQ(entry.count("Keywords") ? entry.at("Keywords") : "", "memory;sequence;tone;pattern;puzzle;");
    EXPECT_EQ(entry.count("Icon") ? entry.at("Icon") : "", "org.melodrix.Melodrix");
    EXPECT_EQ(entry.count("Exec") ? entry.at("Exec") : "", "melodrix");
    const std::string categories = entry.count("Categories") ? entry.at("Categories") : "";
    EXPECT_EQ(categories.rfind("Game;", 0), 0u) << "Categories=" << categories;

    EXPECT_EQ(pngSize(prefix / "share/icons/hicolor/64x64/apps/org.melodrix.Melodrix.png"), (std::pair{64, 64}));

    const std::string metainfo = slurp(prefix / "share/metainfo/org.melodrix.Melodrix.metainfo.xml");
    EXPECT_NE(metainfo.find("<summary>Sequential tone game</summary>"), std::string::npos) << metainfo;
    // The closing quote is part of the search, so a longer version that merely starts the same
    // does not match.
    EXPECT_NE(metainfo.find("<release version=\"" MELODRIX_VERSION "\""), std::string::npos) << metainfo;
    EXPECT_NE(metainfo.find(">org.melodrix.Melodrix.desktop</launchable>"), std::string::npos) << metainfo;
    // The other version checks compare with this same macro, so this line alone pins its value and
    // has to change with it.
    EXPECT_EQ(std::string(MELODRIX_VERSION), "1.00");
}

// The lines of a validator's report that are errors or warnings ("E: ...", "W: ...").
std::string complaints(const std::string& report) {
    std::istringstream lines(report);
    std::string out;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("E:", 0) == 0 || line.rfind("W:", 0) == 0) out += line + "\n";
    return out;
}

TEST_F(Install, DesktopFilesPassTheirValidators) {
    const std::string metainfo = (prefix / "share/metainfo/org.melodrix.Melodrix.metainfo.xml").string();
    for (const bool pedantic : {false, true}) {
        // Without the network the result does not depend on whether linked pages can be reached.
        // Without colour codes the report's lines start with "E:" or "W:", as complaints() needs.
        std::vector<std::string> argv{"appstreamcli", "validate", "--no-net", "--no-color", metainfo};
        // Goes in after "validate", at index 2, before the other options.
        if (pedantic) argv.insert(argv.begin() + 2, "--pedantic");
        SCOPED_TRACE(pedantic ? "appstreamcli validate --pedantic" : "appstreamcli validate");
        const CommandResult appstream = runCommand(argv, dir / "appstream.log");
        EXPECT_EQ(appstream.status, 0) << appstream.output;
        EXPECT_EQ(complaints(appstream.output), "") << "expected no error or warning, got:\n" << appstream.output;
        EXPECT_EQ(appstream.output.find("errors:"), std::string::npos) << appstream.output;
        EXPECT_EQ(appstream.output.find("warnings:"), std::string::npos) << appstream.output;
    }
    const CommandResult desktop = runCommand({"desktop-file-validate", (prefix / "share/applications/org.melodrix.Melodrix.desktop").string()}, dir / "desktop.log");
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    // The validator can print remarks and still exit with 0, so its output has to be empty too.
    EXPECT_EQ(desktop.output, "") << "expected no error, warning or hint, got the above";
}

TEST_F(Install, ManifestListsEverythingSoThatRemovingItLeavesNothing) {
    std::set<std::string> listed;
    for (const fs::path& p : manifest) {
        const std::string rel = p.lexically_relative(prefix).string();
        // Written the way layout() writes it, as in "bin/melodrix -> ../lib/melodrix/melodrix".
        // The links have to be read here, before the loop below removes them.
        listed.insert(fs::is_symlink(p) ? rel + " -> " + fs::read_symlink(p).string() : rel);
    }
    EXPECT_EQ(listed, expectedLayout()) << "expected the manifest to list every installed file and link";

    // remove() takes away a link itself, not its target, so the order of the manifest does not
    // matter. Folders may stay behind, as layout() does not list them.
    for (const fs::path& p : manifest) fs::remove(p);
    EXPECT_EQ(layout(prefix), std::set<std::string>{}) << "expected no file or link left after removing what the manifest lists";
}

TEST_F(Install, ProgramStartedThroughItsLinkElsewhereFindsItsSounds) {
    SoundServer server;
    e2e::XSession x;
    // Set up before the game is started, since the first sound is looked for from g.exec on.
    Recording rec(server);
    // Started from the scratch folder of the X session, where no sound lies.
    LaunchedGame g(x, {"env", "-C", x.folder().string(), (prefix / "bin/melodrix").string()}, server.clientEnv());
    // env replaces itself with the program and keeps the process id, so this names the program and
    // not env. The kernel gives the path with links resolved, hence canonical() on the other side,
    // and it can be read only while the game runs.
    const fs::path exe = fs::read_symlink("/proc/" + std::to_string(g.game.pid()) + "/exe");
    EXPECT_EQ(exe, fs::canonical(prefix / "lib/melodrix/melodrix"));
    std::this_thread::sleep_for(300ms);
    const Clock::time_point escape = Clock::now();
    const std::optional<int> status = g.powerOff();
    rec.stop();
    ASSERT_TRUE(status) << g.said();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << g.said();
    // The first sound in each window has to be the cue named, so any other sound that comes
    // earlier in it fails the check. The window for close.wav opens just before the power-off
    // begins and lasts 300 ms.
    expectCueStarting(rec, "sample.wav", g.exec, g.splashShown + 300ms);
    expectCueStarting(rec, "close.wav", escape, escape + 300ms);
}

} // namespace
} // namespace release
