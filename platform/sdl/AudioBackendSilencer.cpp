#include "platform/sdl/AudioBackendSilencer.h"

#include <dlfcn.h>

namespace platform {

namespace {

// ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler, declared here so that the build
// needs no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

AlsaSetHandler alsaSetHandler(void* library) {
    return library ? reinterpret_cast<AlsaSetHandler>(dlsym(library, "snd_lib_error_set_handler")) : nullptr;
}

} // namespace

void AudioBackendSilencer::Unload::operator()(void* library) const { dlclose(library); }

AudioBackendSilencer::AudioBackendSilencer() : alsa_(dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
    if (const AlsaSetHandler set = alsaSetHandler(alsa_.get())) alsaHandlerSet_ = set(&ignoreAlsaError) == 0;
}

AudioBackendSilencer::~AudioBackendSilencer() {
    // Back to ALSA's own printing before the library may go (nullptr restores the default).
    if (const AlsaSetHandler set = alsaSetHandler(alsa_.get()); set && alsaHandlerSet_) set(nullptr);
}

} // namespace platform
