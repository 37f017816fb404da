#pragma once
// The platform services the game window works with; tests hand in the virtual ones.
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "platform/Toolkit.h"

namespace game {

struct Services {
    platform::Toolkit& toolkit;
    platform::Clock& clock;
    platform::SoundPlayer& sound;
    platform::Random& random;
};

} // namespace game
