#pragma once
// Keeps the audio back ends from printing on the terminal while it lives. SDL probes ALSA at
// every start (and on each reopen of the device), and ALSA writes its failures to stderr: eight
// lines when there is no sound device. SDL loads libasound.so.2 on its own; the same library,
// loaded here first, is given an error handler that prints nothing. Without libasound nothing
// is done. Create it before the audio subsystem starts.
#include <memory>

namespace platform {

class AudioBackendSilencer {
public:
    AudioBackendSilencer();
    ~AudioBackendSilencer();
    AudioBackendSilencer(const AudioBackendSilencer&) = delete;
    AudioBackendSilencer& operator=(const AudioBackendSilencer&) = delete;

    bool alsaSilenced() const { return alsaHandlerSet_; }

private:
    struct Unload {
        void operator()(void* library) const;
    };
    std::unique_ptr<void, Unload> alsa_; // libasound.so.2, held while its handler is ours
    bool alsaHandlerSet_ = false;
};

} // namespace platform
