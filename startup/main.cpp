// Melodrix: opens the display, runs Main, then the message loop until no window is left.
#include "platform/Random.h"
#include "platform/RealClock.h"
#include "platform/StopSignal.h"
#include "platform/Toolkit.h"
#include "platform/sdl/SdlPlatform.h"
#include "startup/Program.h"

#include <cstdio>
#include <string>

int main() {
    // SIGTERM, SIGINT and SIGHUP: while the display and the sound device open nothing is held
    // yet, and the process ends at once; from then on every wait wakes, and the loop unloads
    // both windows.
    platform::StopSignal stop;
    stop.setExitAtOnce(true);
    stop.install();
    std::string error;
    const auto sdl = platform::SdlPlatform::open(&error, &stop);
    stop.setExitAtOnce(false);
    if (!sdl) {
        std::fprintf(stderr, "melodrix: %s\n", error.c_str());
        return 1;
    }
    platform::RealClock clock(&stop);
    platform::ClockRandom random;
    platform::Toolkit toolkit(sdl->windows(), clock, &sdl->text());
    startup::Program program({toolkit, clock, sdl->sound(), random});
    program.Main();
    toolkit.run(); // a stop arrives as Quit, which unloads both windows
    return 0;
}
