// The Debian package: its name, fields and contents (the install layout under /usr, a copyright
// file in the machine-readable format, a stripped program), and installing then removing it.
#include "CommandResult.h"
#include "InstallLayout.h"
#include "InstallLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace release {
namespace {

namespace fs = std::filesystem;

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// The package names in a Depends field ("a (>= 1), b | c" gives a, b, c).
std::set<std::string> dependedOn(const std::string& field) {
    std::set<std::string> names;
    std::string name;
    bool inName = true;
    // The added comma ends the last name too, so it is inserted by the same branch as the others.
    // An empty field gives an empty set.
    for (const char c : field + ",") {
        if (c == ',' || c == '|') {
            if (!name.empty()) names.insert(name);
            name.clear();
            inName = true;
        } else if (c == ' ' || c == '(') {
            // A blank before a name is skipped, one after it closes the name until the next
            // separator. In "a (>= 1), b" the space after a turns inName off, "(>= 1)" is dropped,
            // the comma stores a, and the space before b changes nothing as name is empty again.
            inName = inName && name.empty();
        } else if (inName) {
            name += c;
        }
    }
    return names;
}

// A copyright file's License paragraph text as plain paragraphs: each continuation line without
// its leading space, and " ." as an empty line.
std::string licenceText(const std::string& copyright) {
    const auto at = copyright.find("\nLicense: ");
    if (at == std::string::npos) return {};
    // `at` is the newline before "License: ", so the search for the end of that line has to start
    // one further on.
    std::istringstream lines(copyright.substr(copyright.find('\n', at + 1) + 1));
    std::string out;
    // The first line that is empty or does not start with a space ends the field. Each line kept
    // gets a newline, so the text compares equal only to terms that end in one newline as well.
    for (std::string line; std::getline(lines, line) && !line.empty() && line[0] == ' ';)
        out += (line == " ." ? std::string() : line.substr(1)) + "\n";
    return out;
}

struct DebianPackage : ::testing::Test {
    fs::path dir;
    fs::path deb;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "melodrix-deb-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's in `pattern`, so `dir` can be set
        // only after it. A failed assertion in SetUp skips the test's body, but TearDown still
        // runs.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        const fs::path out = dir / "package";
        // Held until SetUp returns. The wait for the lock comes before cpack is started, so it
        // does not use up cpack's 110 seconds.
        const InstallLock lock(MELODRIX_BUILD_DIR "/install.lock");
        const CommandResult pack = runCommand({MELODRIX_CPACK, "-G", "DEB", "--config", MELODRIX_BUILD_DIR "/CPackConfig.cmake", "-B", out.string()},
                                              dir / "cpack.log", std::chrono::seconds(110));
        ASSERT_EQ(pack.status, 0) << pack.output;
        std::vector<fs::path> debs;
        // Looks at the top of `out` only, so what cpack keeps in folders below it is not counted.
        for (const auto& e : fs::directory_iterator(out))
            if (e.path().extension() == ".deb") debs.push_back(e.path());
        ASSERT_EQ(debs.size(), 1u) << pack.output;
        deb = debs[0];
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a failed clean-up does not fail the
        // test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string field(const std::string& name) const {
        // The exit status is not looked at: if dpkg-deb fails, its message comes back as the value
        // and shows up in the failed comparison.
        return trimmed(runCommand({"dpkg-deb", "-f", deb.string(), name}, dir / "field.log").output);
    }
    // dpkg on a root folder of its own, through fakeroot when not run as root.
    CommandResult dpkg(const fs::path& root, std::vector<std::string> args) const {
        // --root puts both the installed files and dpkg's database under `root`. The log lies
        // outside it, so that it is not taken for something the package left there.
        std::vector<std::string> argv{"dpkg", "--root=" + root.string(), "--log=" + (dir / "dpkg.log").string()};
        // dpkg refuses to install or remove without root's rights. fakeroot must come first in
        // argv, as it runs the rest as its command.
        if (geteuid() != 0) argv.insert(argv.begin(), "fakeroot");
        argv.insert(argv.end(), args.begin(), args.end());
        return runCommand(argv, dir / "dpkg-run.log");
    }
};

TEST_F(DebianPackage, IsNamedAndDescribedAsDebianWants) {
    const std::string arch = trimmed(runCommand({"dpkg", "--print-architecture"}, dir / "arch.log").output);
    // With version 1.00 on an amd64 machine this is "melodrix_1.00_amd64.deb".
    EXPECT_EQ(deb.filename().string(), "melodrix_" MELODRIX_VERSION "_" + arch + ".deb");
    EXPECT_EQ(field("Package"), "melodrix");
    EXPECT_EQ(field("Version"), MELODRIX_VERSION);
    EXPECT_EQ(field("Section"), "games");
    EXPECT_EQ(field("Architecture"), arch);
    const std::string description = field("Description");
    // Only the first line is the short description; the longer text follows on further lines.
    EXPECT_EQ(description.substr(0, description.find('\n')), "Sequential tone game");

    const std::string depends = field("Depends");
    const std::set<std::string> names = dependedOn(depends);
    for (const char* needed : {"fonts-liberation2", "libc6", "libstdc++6", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0",
                               "libpixman-1-0", "libfontconfig1", "libx11-6", "libxext6"})
        EXPECT_TRUE(names.count(needed)) << "expected Depends to name " << needed << ", got: " << depends;
}

TEST_F(DebianPackage, HoldsTheInstallLayoutUnderUsrWithCopyrightAndAStrippedProgram) {
    const fs::path tree = dir / "tree";
    const CommandResult unpack = runCommand({"dpkg-deb", "-x", deb.string(), tree.string()}, dir / "unpack.log");
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    // The first comparison looks below usr, the next one from the top of the tree, where a file in
    // etc, say, would be one entry too many. Link targets are relative, so putting "usr/" before
    // the path is enough.
    EXPECT_EQ(layout(tree / "usr"), expectedLayout());
    EXPECT_EQ(layout(tree), [] {
        std::set<std::string> underUsr;
        for (const std::string& p : expectedLayout()) underUsr.insert("usr/" + p);
        return underUsr;
    }()) << "expected nothing outside /usr";

    const std::string copyright = slurp(tree / "usr/share/doc/melodrix/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u) << copyright;
    EXPECT_NE(copyright.find("\nFiles: *\n"), std::string::npos) << copyright;
    EXPECT_NE(copyright.find("\nLicense: Expat\n"), std::string::npos) << copyright;
    // Holder and terms word for word from LICENSE: "Copyright (c) <holder>", then the terms.
    const std::string licence = slurp(MELODRIX_SOURCE_DIR "/LICENSE");
    const auto holder = licence.find("Copyright (c) ");
    const auto terms = licence.find("Permission is hereby granted");
    ASSERT_NE(holder, std::string::npos);
    ASSERT_NE(terms, std::string::npos);
    const std::string holderLine = licence.substr(holder + 14, licence.find('\n', holder) - holder - 14);
    EXPECT_NE(copyright.find("\nCopyright: " + holderLine + "\n"), std::string::npos) << copyright;
    EXPECT_EQ(licenceText(copyright), licence.substr(terms)) << copyright;

    const CommandResult sections = runCommand({"readelf", "-S", "--wide", (tree / "usr/lib/melodrix/melodrix").string()}, dir / "readelf.log");
    ASSERT_EQ(sections.status, 0) << sections.output;
    // Finding .text shows that readelf did list sections; without it the two checks for absent
    // ones would also pass on an empty report.
    EXPECT_NE(sections.output.find(".text"), std::string::npos) << sections.output;
    EXPECT_EQ(sections.output.find(".symtab"), std::string::npos) << "expected a stripped program, got:\n" << sections.output;
    EXPECT_EQ(sections.output.find(".debug_"), std::string::npos) << "expected a stripped program, got:\n" << sections.output;
}

TEST_F(DebianPackage, InstallingThenRemovingItLeavesNothingOfItBehind) {
    const fs::path root = dir / "root";
    // An empty package database made by hand: dpkg expects these folders and the status file under
    // its root, and an empty status file means that nothing is installed.
    fs::create_directories(root / "var/lib/dpkg/info");
    fs::create_directories(root / "var/lib/dpkg/updates");
    std::ofstream(root / "var/lib/dpkg/status").flush();

    // Its libraries are not in this root's database: only its own files are looked at.
    const CommandResult install = dpkg(root, {"--force-depends", "-i", deb.string()});
    ASSERT_EQ(install.status, 0) << install.output;
    EXPECT_EQ(layout(root / "usr"), expectedLayout());
    const CommandResult listed = dpkg(root, {"-L", "melodrix"});
    EXPECT_NE(listed.output.find("/usr/bin/melodrix\n"), std::string::npos) << listed.output;

    // -r, unlike a purge, keeps configuration files and the package's record with them, so the
    // checks below can hold only while the package has none.
    const CommandResult remove = dpkg(root, {"-r", "melodrix"});
    ASSERT_EQ(remove.status, 0) << remove.output;
    // The message is built only when the check fails, so layout() is not called on a folder that
    // is gone, where it would throw.
    EXPECT_FALSE(fs::exists(root / "usr")) << "expected /usr gone, left: " << testing::PrintToString(layout(root / "usr"));
    std::set<std::string> outsideDpkg;
    for (const std::string& p : layout(root))
        if (p.rfind("var/lib/dpkg/", 0) != 0) outsideDpkg.insert(p);
    EXPECT_EQ(outsideDpkg, std::set<std::string>{}) << "expected nothing outside dpkg's database";
    for (const auto& e : fs::directory_iterator(root / "var/lib/dpkg/info"))
        EXPECT_EQ(e.path().filename().string().rfind("melodrix.", 0), std::string::npos) << "left in dpkg's database: " << e.path();
    EXPECT_EQ(slurp(root / "var/lib/dpkg/status").find("Package: melodrix"), std::string::npos) << slurp(root / "var/lib/dpkg/status");
}

} // namespace
} // namespace release
