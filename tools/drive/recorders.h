/// What `skarden-drive` can take down of a drive.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "drive/stage_drive.h"
#include "platform/core/files.h"
#include "platform/render/renderer.h"

namespace Tervane {

/// Real time since it was made.
class Stopwatch {
public:
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - _start).count(); }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point _start = Clock::now();
};

/// The most memory that the process has had resident so far.
double PeakRssMb();

/// The car's state at the start of every fixed step, as CSV.
class TraceRecorder final : public DriveWatcher {
public:
    void BeforeStep(const StageDrive& drive) override;

    const std::string& Csv() const { return _csv; }

private:
    std::string _csv = "t,x,y,z,speed_kmh,yaw_rate,gear,rpm\n";
};

/// Saves the screen every ten seconds from the release, and once more for the results.
class ShotRecorder final : public DriveWatcher {
public:
    explicit ShotRecorder(Path folder) : _folder(std::move(folder)) {}

    void AfterFrame(const StageDrive& drive) override;

    bool Failed() const { return _failed; }

private:
    void Save(const std::string& name);

    Path _folder;
    int _nextSecond = 0;
    bool _failed = false;
};

/// Everything that the mixer plays while this lives.
class SoundRecorder {
public:
    SoundRecorder();
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    /// The bytes of a WAV file.
    std::string Wav() const;

private:
    std::vector<float> _samples;
};

/// Waits for each frame to be drawn, and notes what it cost.
class FrameMeter final : public DriveWatcher {
public:
    /// Waits for the picture that ends the load, which is not counted.
    void Start();
    void AfterFrame(const StageDrive& drive) override;

    double Fps() const;
    /// ms that 99 frames in 100 stay within.
    double FrameMsP99() const;
    const FrameStats& Most() const { return _most; }

private:
    Stopwatch _sinceFrame;
    std::vector<double> _frameSeconds;
    FrameStats _most;
};

}  // namespace Tervane
