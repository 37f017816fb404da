// melodrix-assets ASSETS_FOLDER: writes pictures/, sounds/, preview/ and icon/ anew.
#include "Skin.h"
#include "Sounds.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER\n", argv[0]);
        // Exit code 2 means wrong usage, 1 a failure while writing.
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        // Must precede the writers, since opening a file for output does not create its folder.
        // Folders that already exist are left as they are, and missing parents are made as well.
        for (const char* sub : {"icon", "pictures", "preview", "sounds"}) std::filesystem::create_directories(root / sub);
        const gen::Skin skin;
        skin.write(root.string());
        gen::Sounds::write((root / "sounds").string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "melodrix-assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
