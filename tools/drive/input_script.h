/// A driver who plays back a table of gamepad values, holding each row until the next.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "drive/driver.h"

namespace Tervane {

class InputScript final : public Driver {
public:
    /// Reads CSV with the header "t,steer,throttle,brake,handbrake" and rows in order of time. None, with one error
    /// logged against `sourceName`, for anything else.
    static std::optional<InputScript> Parse(std::string_view csv, std::string_view sourceName);

    PadState Drive(const RallyCarController& car, float time) override;

private:
    struct Row {
        float time;  ///< s since the release
        PadState pad;
    };

    std::vector<Row> _rows;
};

}  // namespace Tervane
