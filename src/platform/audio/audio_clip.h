/// A recorded sound, held whole in memory. It never changes, so any thread may read it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tervane {

struct AudioClip {
    std::string name;            ///< its file's name, without the extension
    int sampleRate = 48000;      ///< Hz
    std::vector<float> samples;  ///< mono; never empty

    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

using SharedClip = std::shared_ptr<const AudioClip>;

/// Null when the resource is missing. A damaged one is null too, and logs a warning.
SharedClip LoadAudioClip(std::string_view path);
/// Every sound clip directly in a folder of the resources, by name.
std::vector<SharedClip> LoadAudioClips(std::string_view folder);

}  // namespace Tervane
