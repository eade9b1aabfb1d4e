#pragma once

#include <string_view>

/// What the car needs of the components that ride on its object. They are attached after it is built, and each may be
/// absent.
namespace Tervane {

/// The telemetry logger.
class RunEventLog {
public:
    virtual void LogEvent(std::string_view category, std::string_view message) = 0;

protected:
    ~RunEventLog() = default;
};

/// The co-driver.
class PacenoteReader {
public:
    /// The car was put on the road at that distance; near the start line the countdown is to be called again.
    virtual void ResetToDistance(float currentDistM, bool resetCountdown) = 0;
    virtual bool IsSpeaking() const = 0;

protected:
    ~PacenoteReader() = default;
};

/// The engine sound.
class RestartListener {
public:
    /// The car is about to be put back on the start line.
    virtual void NotifyRestart() = 0;

protected:
    ~RestartListener() = default;
};

}  // namespace Tervane
