/// The co-driver: speaks the countdown, the pacenotes and the finish, one recorded clip after another.
///
/// It rides on the car's object and looks further ahead the faster the car goes. Main thread only.
#pragma once

#include <deque>
#include <map>

#include "data/stage_payload.h"
#include "platform/audio/audio_source.h"
#include "vehicle/car_companions.h"

namespace Tervane {

class RallyCarController;

class RallyCoDriverAudio final : public Component, public PacenoteReader {
public:
    /// Makes ready for a run. Either may be null.
    void Init(std::shared_ptr<const StagePayload> stage, const RallyCarController* car);
    void ResetToDistance(float currentDistM, bool resetCountdown) override;
    /// Call it every frame of the countdown, the last one included.
    void NotifyCountdown(float countdownSeconds);
    void NotifyFinish();
    bool IsSpeaking() const override { return _src && _src->IsPlaying(); }

private:
    static constexpr int NoCountdownSpoken = 99;

    void Awake() override;
    void Update(float dt) override;

    void PreloadClipsIfNeeded();
    void AdvanceQueue();
    void CallComingNote();
    void Silence();
    void EnqueueKey(std::string_view key);
    void EnqueueImmediate(std::string_view key);
    void EnqueuePacenote(const PacenoteData& note);
    void EnqueueDistanceIfRelevant(float gapMeters);
    std::span<const PacenoteData> Notes() const;

    AudioSource* _src = nullptr;
    std::shared_ptr<const StagePayload> _stage;
    const RallyCarController* _car = nullptr;
    std::map<std::string, SharedClip, std::less<>> _clips;
    std::deque<SharedClip> _queue;
    std::size_t _nextNoteIdx = 0;
    int _lastCountdownSpoken = NoCountdownSpoken;  ///< 3, 2, 1, or 0 for "go"
    bool _wasPaused = false;
    std::string_view _loadedLang;
    float _interClipGapTimer = 0.0f;  ///< s of real time
};

}  // namespace Tervane
