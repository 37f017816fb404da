// The installed program: its layout under a prefix, its desktop files as the validators see
// them, its start through the link in bin/ with its sounds found, and the Debian package.
#include "CommandResult.h"
#include "Cues.h"
#include "HeardCues.h"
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

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The [Desktop Entry] group's keys and values.
std::map<std::string, std::string> desktopEntry(const fs::path& p) {
    std::map<std::string, std::string> keys;
    std::ifstream in(p);
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') inGroup = line == "[Desktop Entry]";
        const auto eq = line.find('=');
        if (inGroup && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

std::pair<int, int> pngSize(const fs::path& p) {
    const std::string b = slurp(p);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto be32 = [&](std::size_t at) {
        return int(std::uint8_t(b[at])) << 24 | int(std::uint8_t(b[at + 1])) << 16 | int(std::uint8_t(b[at + 2])) << 8 | int(std::uint8_t(b[at + 3]));
    };
    return {be32(16), be32(20)};
}

// Each file and link under `root`, relative, links shown with their target.
std::set<std::string> layout(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = e.path().lexically_relative(root).string();
        if (e.is_symlink()) out.insert(rel + " -> " + fs::read_symlink(e.path()).string());
        else if (e.is_regular_file()) out.insert(rel);
    }
    return out;
}

std::set<std::string> expectedLayout() {
    std::set<std::string> out{"lib/melodrix/melodrix", "bin/melodrix -> ../lib/melodrix/melodrix",
                              "share/applications/org.melodrix.Melodrix.desktop",
                              "share/metainfo/org.melodrix.Melodrix.metainfo.xml",
                              "share/icons/hicolor/64x64/apps/org.melodrix.Melodrix.png"};
    for (const std::string& cue : cueNames()) out.insert("lib/melodrix/" + cue);
    return out;
}

struct Install : ::testing::Test {
    fs::path dir;
    fs::path prefix;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "melodrix-install-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        prefix = dir / "prefix";
        const CommandResult r = runCommand({MELODRIX_CMAKE, "--install", MELODRIX_BUILD_DIR, "--prefix", prefix.string()}, dir / "install.log");
        ASSERT_EQ(r.status, 0) << r.output;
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
    EXPECT_EQ(fs::canonical(prefix / "bin/melodrix"), fs::canonical(app / "melodrix"));
    for (const std::string& cue : cueNames()) {
        EXPECT_EQ(slurp(app / cue), slurp(fs::path(MELODRIX_SOUNDS_DIR) / cue)) << cue << " installed as built";
    }

    const auto entry = desktopEntry(prefix / "share/applications/org.melodrix.Melodrix.desktop");
    EXPECT_EQ(entry.count("Type") ? entry.at("Type") : "", "Application");
    EXPECT_EQ(entry.count("Name") ? entry.at("Name") : "", "Melodrix");
    EXPECT_EQ(entry.count("Comment") ? entry.at("Comment") : "", "Secuential tone game");
    EXPECT_EQ(entry.count("Icon") ? entry.at("Icon") : "", "org.melodrix.Melodrix");
    EXPECT_EQ(entry.count("Exec") ? entry.at("Exec") : "", "melodrix");
    const std::string categories = entry.count("Categories") ? entry.at("Categories") : "";
    EXPECT_EQ(categories.rfind("Game;", 0), 0u) << "Categories=" << categories;

    EXPECT_EQ(pngSize(prefix / "share/icons/hicolor/64x64/apps/org.melodrix.Melodrix.png"), (std::pair{64, 64}));

    const std::string metainfo = slurp(prefix / "share/metainfo/org.melodrix.Melodrix.metainfo.xml");
    EXPECT_NE(metainfo.find("<summary>Secuential tone game</summary>"), std::string::npos) << metainfo;
    EXPECT_NE(metainfo.find("<release version=\"" MELODRIX_VERSION "\""), std::string::npos) << metainfo;
    EXPECT_NE(metainfo.find(">org.melodrix.Melodrix.desktop</launchable>"), std::string::npos) << metainfo;
    EXPECT_EQ(std::string(MELODRIX_VERSION), "1.00");
}

TEST_F(Install, DesktopFilesPassTheirValidators) {
    const CommandResult appstream = runCommand({"appstreamcli", "validate", "--no-net", "--no-color",
                                                (prefix / "share/metainfo/org.melodrix.Melodrix.metainfo.xml").string()}, dir / "appstream.log");
    EXPECT_EQ(appstream.status, 0) << appstream.output;
    const CommandResult desktop = runCommand({"desktop-file-validate", (prefix / "share/applications/org.melodrix.Melodrix.desktop").string()}, dir / "desktop.log");
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "") << "warnings or hints";
}

TEST_F(Install, ProgramStartedThroughItsLinkElsewhereFindsItsSounds) {
    SoundServer server;
    e2e::XSession x;
    Recording rec(server);
    // Started from the scratch folder of the X session, where no sound lies.
    LaunchedGame g(x, {"env", "-C", x.folder().string(), (prefix / "bin/melodrix").string()}, server.clientEnv());
    const fs::path exe = fs::read_symlink("/proc/" + std::to_string(g.game.pid()) + "/exe");
    EXPECT_EQ(exe, fs::canonical(prefix / "lib/melodrix/melodrix"));
    std::this_thread::sleep_for(300ms);
    const Clock::time_point escape = Clock::now();
    const std::optional<int> status = g.powerOff();
    rec.stop();
    ASSERT_TRUE(status) << g.said();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << g.said();
    expectCueStarting(rec, "sample.wav", g.exec, g.splashShown + 300ms);
    expectCueStarting(rec, "close.wav", escape, escape + 300ms);
}

TEST_F(Install, DebianPackageHoldsTheSameLayoutUnderUsr) {
    const fs::path out = dir / "package";
    const CommandResult pack = runCommand({MELODRIX_CPACK, "-G", "DEB", "--config", MELODRIX_BUILD_DIR "/CPackConfig.cmake", "-B", out.string()},
                                          dir / "cpack.log", std::chrono::seconds(110));
    ASSERT_EQ(pack.status, 0) << pack.output;
    std::vector<fs::path> debs;
    for (const auto& e : fs::directory_iterator(out))
        if (e.path().extension() == ".deb") debs.push_back(e.path());
    ASSERT_EQ(debs.size(), 1u) << pack.output;

    const CommandResult fields = runCommand({"dpkg-deb", "-f", debs[0].string(), "Package", "Version", "Section"}, dir / "fields.log");
    EXPECT_EQ(fields.output, "Package: melodrix\nVersion: " MELODRIX_VERSION "\nSection: games\n");

    const CommandResult list = runCommand({"dpkg-deb", "-c", debs[0].string()}, dir / "contents.log");
    ASSERT_EQ(list.status, 0) << list.output;
    // Lines like "-rw-r--r-- root/root 30914 2026-01-01 00:00 ./usr/lib/melodrix/0c.wav".
    std::set<std::string> packaged;
    std::istringstream lines(list.output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto at = line.find(" ./usr/");
        if (line.empty() || line[0] == 'd' || at == std::string::npos) continue;
        packaged.insert(line.substr(at + 7));
    }
    EXPECT_EQ(packaged, expectedLayout());
}

} // namespace
} // namespace release
