#pragma once

#include <memory>
#include <string_view>

namespace Tervane {

class Gui;
class Texture;
struct VirtualCanvas;

struct TachometerReading {
    float rpm = 0.0f;    ///< 0..1
    float boost = 0.0f;  ///< 0..1
    std::string_view gear;
    float speedKmh = 0.0f;
    float distanceM = 0.0f;
    std::string_view surface;
};

/// The dashboard: a round rev counter with a boost needle, the gear, the speed and an odometer inside it. It sits at
/// the bottom right, or between the touch buttons when those are shown.
class Tachometer {
public:
    Tachometer();

    void DrawTelemetryCluster(Gui& gui, const VirtualCanvas& canvas, bool touchActive,
                              const TachometerReading& reading) const;

private:
    std::shared_ptr<Texture> _tachoDialTex;
    std::shared_ptr<Texture> _tachoNeedleTex;
    std::shared_ptr<Texture> _tachoSegTex;
};

}  // namespace Tervane
