// Melodrix: opens the display, runs Main, then the message loop until no window is left.
#include "platform/Random.h"
#include "platform/RealClock.h"
#include "platform/Toolkit.h"
#include "platform/sdl/SdlPlatform.h"
#include "startup/Program.h"

#include <cstdio>
#include <string>

int main() {
    std::string error;
    const auto sdl = platform::SdlPlatform::open(&error);
    if (!sdl) {
        std::fprintf(stderr, "melodrix: %s\n", error.c_str());
        return 1;
    }
    platform::RealClock clock;
    platform::ClockRandom random;
    platform::Toolkit toolkit(sdl->windows(), clock, &sdl->text());
    startup::Program program({toolkit, clock, sdl->sound(), random});
    program.Main();
    toolkit.run(); // SIGTERM arrives as Quit, which unloads both windows
    return 0;
}
