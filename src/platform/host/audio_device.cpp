/*
 * Opens the default sound output and lets SDL pull samples from the mixer through a callback.
 */
#include "platform/host/audio_device.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace Tervane {

AudioDevice::AudioDevice(Mixer& mixer) : _mixer(mixer) {
    // SDL converts from this format to whatever the device takes.
    SDL_AudioSpec format{};
    format.freq = OutputSampleRate;
    format.format = AUDIO_F32SYS;
    format.channels = OutputChannels;
    format.samples = Voice::MaxFrames;
    format.userdata = &mixer;
    format.callback = [](void* context, Uint8* bytes, int size) {
        // SDL gives the buffer's size in bytes, while the mixer takes a count of floats across all
        // channels.
        static_cast<Mixer*>(context)->Mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) _device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    // Zero covers both a failed start of SDL's audio and a failed opening.
    if (_device == 0) {
        Log::Warning("No sound device, so the game is silent: {}", SDL_GetError());
        return;
    }
    mixer.hasDevice = true;
    // Devices open paused. The callback starts from here on, so hasDevice is set before it.
    SDL_PauseAudioDevice(_device, 0);
}

AudioDevice::~AudioDevice() {
    // Closing ends the callbacks, so the mixer is not called from the sound thread afterwards.
    if (_device != 0) SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _mixer.hasDevice = false;
}

}  // namespace Tervane
