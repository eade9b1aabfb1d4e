#include "platform/audio/audio_clip.h"

#include <SDL_audio.h>
#include <SDL_hints.h>
#include <SDL_rwops.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/assets/resources.h"
#include "platform/core/log.h"

namespace Tervane {
namespace {

constexpr std::string_view Extension = ".wav";
constexpr std::size_t MaxFileBytes = 128 * Mebibyte;  ///< twice a minute of stereo floats at 96 kHz: 46 MB

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at + 4; i > at; --i) value = value << 8 | static_cast<unsigned char>(bytes[i - 1]);
    return value;
}

/// SDL sets aside the memory that a chunk's header claims before it finds out that the file is shorter.
bool ChunksFitIn(std::string_view file) {
    constexpr std::size_t RiffHeader = 12;  ///< bytes: "RIFF", the size, "WAVE"
    constexpr std::size_t ChunkHeader = 8;  ///< bytes: the name and the size
    std::uint64_t at = RiffHeader;
    while (at + ChunkHeader <= file.size()) {
        const std::uint64_t size = LittleEndian(file, at + 4);
        if (at + ChunkHeader + size > file.size()) return false;
        at += ChunkHeader + size + size % 2;  // a chunk of odd length is followed by a byte of padding
    }
    return true;
}

/// Empty on failure, with SDL's error set.
std::vector<float> ToMonoFloats(const SDL_AudioSpec& format, const Uint8* bytes, Uint32 size) {
    const std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
        SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_F32SYS, 1, format.freq),
        SDL_FreeAudioStream);
    if (!stream || SDL_AudioStreamPut(stream.get(), bytes, static_cast<int>(size)) != 0) return {};
    SDL_AudioStreamFlush(stream.get());
    const int available = SDL_AudioStreamAvailable(stream.get());
    std::vector<float> samples(available / sizeof(float));
    SDL_AudioStreamGet(stream.get(), samples.data(), available);
    // A file of floats can hold anything, and one NaN would spoil the whole mix.
    std::ranges::replace_if(
        samples, [](float sample) { return !std::isfinite(sample); }, 0.0f);
    return samples;
}

SharedClip ReadClip(const Path& file) {
    const ReadResult read = Files::Read(file, MaxFileBytes);
    if (!read || !ChunksFitIn(*read.content)) {
        Log::Warning("Sound {} is damaged: {}", file.string(),
                     read ? "a chunk runs past the end of the file" : read.Reason());
        return nullptr;
    }
    AudioClip clip{.name = file.stem()};
    SDL_AudioSpec format{};
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    // By default a file cut short plays as far as it goes, and nothing would tell that it is damaged.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_RWops* source = SDL_RWFromConstMem(read.content->data(), static_cast<int>(read.content->size()));
    if (SDL_LoadWAV_RW(source, 1, &format, &bytes, &size)) {
        clip.sampleRate = format.freq;
        clip.samples = ToMonoFloats(format, bytes, size);
        if (size == 0) SDL_SetError("it holds no sound");
        SDL_FreeWAV(bytes);
    }
    if (!clip.samples.empty()) return std::make_shared<const AudioClip>(std::move(clip));
    Log::Warning("Sound {} is damaged: {}", file.string(), SDL_GetError());
    return nullptr;
}

}  // namespace

SharedClip LoadAudioClip(std::string_view path) {
    Resources& resources = The<Resources>();
    return resources.Cached<const AudioClip>(path, [&] {
        const std::optional<Path> file = resources.Locate(path, Extension);
        return file ? ReadClip(*file) : nullptr;
    });
}

std::vector<SharedClip> LoadAudioClips(std::string_view folder) {
    std::vector<SharedClip> clips;
    for (const std::string& path : The<Resources>().List(folder, Extension)) {
        if (SharedClip clip = LoadAudioClip(path)) clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace Tervane
