/*
 * Takes down a drive while it runs. Trace rows come from the fixed steps, pictures and frame costs
 * from the ends of frames, and sound from the mixer, which is handed a pointer to the samples.
 * Pictures go to disk at once, while the rest stays in memory until asked for. `FrameMeter::Start`
 * belongs just before the first frame to be measured.
 */
#include "drive/recorders.h"

#include <sys/resource.h>

#include <algorithm>
#include <numeric>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/wav.h"
#include "platform/render/screen_capture.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

constexpr int SecondsBetweenShots = 10;
constexpr double KibPerMib = 1024.0;  ///< `ru_maxrss` counts KiB

}  // namespace

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / KibPerMib;
}

void TraceRecorder::BeforeStep(const StageDrive& drive) {
    const RallyCarController& car = drive.Car();
    const Vec3 position = car.Body()->Position();
    // The floats are written in full, so that equal traces mean equal runs.
    fmt::format_to(std::back_inserter(_csv), "{:.3f},{},{},{},{},{},{},{}\n", drive.Time(), position.x, position.y,
                   position.z, car.SpeedKmh(), car.Body()->AngularVelocity().y, car.drivetrain.CurrentGear(),
                   car.drivetrain.EngineRpm());
}

void ShotRecorder::AfterFrame(const StageDrive& drive) {
    if (drive.State() == DriveState::Finished) {
        Save("results");
    } else if (drive.IsReleased() && drive.Time() >= _nextSecond) {
        // The first frame that counts as released has time 0 and gives t0000, then t0010 follows
        // at 10 s.
        Save(Format("t{:04}", _nextSecond));
        _nextSecond += SecondsBetweenShots;
    }
}

void ShotRecorder::Save(const std::string& name) {
    const Path file = _folder / (name + ".png");
    // After one failure nothing more is tried, so the error is logged only once.
    if (_failed || (Files::CreateFolder(_folder) && SaveScreenshot(file))) return;
    Log::Error("{}: the picture could not be saved", file.string());
    _failed = true;
}

// The mixer has one such pointer, so a second recorder would take the sound from the first.
SoundRecorder::SoundRecorder() { The<Mixer>().recording = &_samples; }

SoundRecorder::~SoundRecorder() { The<Mixer>().recording = nullptr; }

std::string SoundRecorder::Wav() const { return EncodeWav(_samples, OutputChannels, OutputSampleRate); }

void FrameMeter::Start() {
    The<Renderer>().WaitUntilDrawn();
    _sinceFrame = {};
}

void FrameMeter::AfterFrame(const StageDrive&) {
    const Renderer& renderer = The<Renderer>();
    renderer.WaitUntilDrawn();
    _frameSeconds.push_back(_sinceFrame.Seconds());
    _sinceFrame = {};
    _most.drawCalls = std::max(_most.drawCalls, renderer.LastFrame().drawCalls);
    _most.triangles = std::max(_most.triangles, renderer.LastFrame().triangles);
}

double FrameMeter::Fps() const {
    const double total = std::accumulate(_frameSeconds.begin(), _frameSeconds.end(), 0.0);
    // Frames over total time, not a mean of rates: 10 ms and 30 ms give 2 / 0.04 = 50.
    return total > 0.0 ? static_cast<double>(_frameSeconds.size()) / total : 0.0;
}

double FrameMeter::FrameMsP99() const {
    if (_frameSeconds.empty()) return 0.0;
    std::vector<double> sorted = _frameSeconds;
    std::ranges::sort(sorted);
    // With 200 frames the index is 199 * 99 / 100 = 197, so two frames are slower; with one frame
    // it is 0.
    return 1000.0 * sorted[(sorted.size() - 1) * 99 / 100];
}

}  // namespace Tervane
