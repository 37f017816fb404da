// The program starts on a real X server, shows a window, and ends cleanly when told to stop.
#include "XSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

namespace e2e {
namespace {

// Waits for a viewable window, then asks the program to stop. SIGTERM's default action would end
// it by signal, so WIFEXITED with status 0 shows that the program handled the request and left by
// itself.
TEST(Smoke, ShowsAWindowAndEndsWithStatusZeroOnSigterm) {
    XSession x;
    ChildProcess game = x.launch({MELODRIX_PROGRAM});
    const std::optional<XWindow> w = x.waitForWindow("melodrix");
    ASSERT_TRUE(w) << "no window of class melodrix appeared; the program said:\n" << game.output();
    const Box where = x.geometry(*w);
    EXPECT_GT(where.width, 0);
    EXPECT_GT(where.height, 0);
    EXPECT_TRUE(game.running());

    game.signal(SIGTERM);
    const std::optional<int> status = game.wait(10s);
    ASSERT_TRUE(status) << "still running 10 s after SIGTERM";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << game.output();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << game.output();
}

// A display number with no server behind it.
std::string deadDisplay() {
    // Takes the first number from 990 up that has neither a socket nor a lock file: with X990
    // present and nothing for 991, the result is ":991".
    for (int n = 990;; ++n) {
        const std::string number = std::to_string(n);
        if (std::filesystem::exists("/tmp/.X11-unix/X" + number) || std::filesystem::exists("/tmp/.X" + number + "-lock"))
            continue;
        std::string display = ":";
        display += number;
        return display;
    }
}

TEST(Smoke, WithoutADisplayPrintsOneLineNamingDisplayAndExitsOne) {
    // The process id keeps test runs going on at the same time from sharing a log.
    const std::filesystem::path log = std::filesystem::temp_directory_path() / ("melodrix-nodisplay-" + std::to_string(getpid()) + ".log");
    // Two cases: no value for DISPLAY at all, and a well-formed one that nothing answers.
    for (const std::optional<std::string>& display : {std::optional<std::string>{}, std::optional<std::string>{deadDisplay()}}) {
        SCOPED_TRACE(display ? std::string("DISPLAY=").append(*display) : std::string("DISPLAY unset"));
        // Built directly and not through XSession::launch, which would put a working display into
        // the environment.
        ChildProcess game({MELODRIX_PROGRAM}, {{"DISPLAY", display}, {"SDL_AUDIODRIVER", "dummy"}}, log);
        const std::optional<int> status = game.wait(10s);
        ASSERT_TRUE(status) << "still running without a display";
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 1);
        // Read after the process has ended, so the text is complete; one newline means exactly one
        // finished line.
        const std::string said = game.output();
        EXPECT_NE(said.find("DISPLAY"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    std::filesystem::remove(log);
}

} // namespace
} // namespace e2e
