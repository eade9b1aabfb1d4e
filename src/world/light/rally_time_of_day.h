#pragma once

#include <memory>
#include <string_view>

#include "data/stage_payload.h"
#include "platform/core/maths.h"
#include "platform/scene/component.h"

namespace Tervane {

/// Lights the stage for morning, day or evening: a fixed look, and a sun placed for the stage's latitude and its
/// rally's date.
///
/// It lives on the stage builder's object and lights the scene as soon as it wakes. Keys 1, 2, 3 and N change the
/// preset, which is remembered between runs. Main thread only.
class RallyTimeOfDay : public Component {
public:
    enum class Preset { Morning, Day, Evening };

    static constexpr std::string_view PreferenceKey = "rally_timeofday";

    static inline bool inputLocked = false;  ///< while set, the preset keys are ignored

    Preset preset = Preset::Day;
    std::shared_ptr<const StagePayload> stage;  ///< places the sun from the next `Apply` on; may be null
    Vec3 daylightFractions{0.2f, 0.5f, 0.85f};  ///< of the way from sunrise to sunset, by preset
    float sunAltitudeInfluence = 1.0f;          ///< how much a low sun warms and dims the light; 0 for not at all

    /// The live component, or null.
    static RallyTimeOfDay* Instance() { return _instance; }

    void Awake() override;
    void Update(float dt) override;
    void OnGui() override;
    void OnDestroy() override;

    /// Stores the preset, and applies it with a notice.
    void Set(Preset p);
    void Apply(Preset p, bool announce);

private:
    static inline RallyTimeOfDay* _instance = nullptr;

    std::string_view _toast;
    float _toastUntil = 0.0f;  ///< s, unscaled
};

}  // namespace Tervane
