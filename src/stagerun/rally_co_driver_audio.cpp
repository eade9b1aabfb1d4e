/*
 * Speaks pace notes, the countdown and the finish through one audio source, fed from a queue of
 * clips. Awake creates the source and has to run before Init, which stops it while finding the
 * first note ahead. Each Update moves the queue on and then checks whether the car is near enough
 * to the next note to call it. Countdown and finish calls come from outside and cut off whatever
 * is playing or waiting. `_nextNoteIdx` ties the calls together: it moves only forward between
 * resets and relies on notes sorted by distance.
 */
#include "stagerun/rally_co_driver_audio.h"

#include <limits>

#include "data/game_settings.h"
#include "data/localization.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene_object.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

constexpr float Volume = 0.88f;
constexpr float ClipGap = 0.02f;  ///< s
// A new note waits while more than this many clips are queued. One call can add up to five, so the
// queue may grow longer than this.
constexpr std::size_t MaxQueuedClips = 3;

constexpr float LeadTime = 3.1f;       ///< s before the corner, at the normal timing
constexpr float MinLeadSpeed = 11.0f;  ///< m/s
constexpr float MinLead = 46.0f;       ///< m, at the normal timing
constexpr float MaxLead = 195.0f;      ///< m

constexpr float PassedBy = 5.0f;          ///< m: a note this far behind is no longer worth calling
constexpr float AheadOfPlacement = 6.0f;  ///< m: a nearer note is skipped when the car is put on the road
constexpr float MaxOffRoad = 58.0f;       ///< m
constexpr float CautionAfter = 150.0f;    ///< m since the note before a tight corner
constexpr float IntoWithin = 28.0f;       ///< m between two corners that are called as one
constexpr float MinCalledGap = 26.0f;     ///< m
constexpr float MaxCalledGap = 360.0f;    ///< m
constexpr int DistanceBuckets[] = {30, 50, 80, 100, 150, 200, 300};

struct CountdownCall {
    float above;  ///< s left
    float upTo;   ///< s left
    int number;
    std::string_view key;
};

// Each range excludes `above` and includes `upTo`. Between 0.05 and 0.35 s nothing is called.
constexpr CountdownCall CountdownCalls[] = {
    {-std::numeric_limits<float>::infinity(), 0.05f, 0, "go"},
    {0.35f, 1.25f, 1, "cd_1"},
    {1.25f, 2.25f, 2, "cd_2"},
    {2.25f, 3.15f, 3, "cd_3"},
};

// The order matters: the values are compared with the number held in the settings.
enum Mode { Earlier, Normal, Later, Off };

bool IsSwitchedOff() { return GameSettings::CoDriverMode() == Off; }

/// How far ahead a note is called, in metres.
float LeadDistance(float speedKmh) {
    const int mode = GameSettings::CoDriverMode();
    const float factor = mode == Earlier ? 1.32f : mode == Later ? 0.72f : 1.0f;
    // At 90 km/h (25 m/s) this gives 77.5 m, or 102.3 m with Earlier and 55.8 m with Later.
    // Standing still, 11 * 3.1 = 34.1 m is raised to 46. The lower limit scales with the mode, the
    // upper one does not.
    return Clamp(factor * LeadTime * std::max(speedKmh / MsToKmh, MinLeadSpeed), factor * MinLead, MaxLead);
}

}  // namespace

void RallyCoDriverAudio::Awake() {
    _src = &Object().AddComponent<AudioSource>();
    _src->SetVolume(Volume);
    PreloadClipsIfNeeded();
}

void RallyCoDriverAudio::Init(std::shared_ptr<const StagePayload> stage, const RallyCarController* car) {
    _stage = std::move(stage);
    _car = car;
    PreloadClipsIfNeeded();
    ResetToDistance(car ? car->NearestRoadDistM() : 0.0f, true);
}

// From 100 m, a note at 104 is skipped and one at 106 is next. If none lies ahead, the index
// equals the number of notes and no more are called.
void RallyCoDriverAudio::ResetToDistance(float currentDistM, bool resetCountdown) {
    Silence();
    _interClipGapTimer = 0.0f;
    if (resetCountdown) _lastCountdownSpoken = NoCountdownSpoken;
    const auto ahead = [&](const PacenoteData& note) { return note.distance_m >= currentDistM + AheadOfPlacement; };
    _nextNoteIdx = std::ranges::find_if(Notes(), ahead) - Notes().begin();
}

void RallyCoDriverAudio::NotifyCountdown(float countdownSeconds) {
    if (IsSwitchedOff()) return;
    PreloadClipsIfNeeded();
    for (const CountdownCall& call : CountdownCalls) {
        // Numbers must fall, so each is spoken once however often this runs: at 2.9 s "cd_3" is
        // queued, and at 2.8 s the test 3 > 3 fails. A jump straight from 3 to 1 still works.
        if (countdownSeconds > call.above && countdownSeconds <= call.upTo && _lastCountdownSpoken > call.number) {
            EnqueueImmediate(call.key);
            _lastCountdownSpoken = call.number;
        }
    }
}

void RallyCoDriverAudio::NotifyFinish() {
    if (!IsSwitchedOff()) EnqueueImmediate("finish");
}

void RallyCoDriverAudio::Update(float) {
    const bool paused = The<GameClock>().IsPaused();
    // The source is paused or resumed only when the state changes, not on each frame.
    if (std::exchange(_wasPaused, paused) != paused) paused ? _src->Pause() : _src->UnPause();
    if (paused) return;
    // Notes are not advanced while switched off; CallComingNote drops the ones passed meanwhile
    // once calls are on again.
    if (IsSwitchedOff()) {
        Silence();
        return;
    }
    PreloadClipsIfNeeded();
    AdvanceQueue();
    // Locked controls and finish braking stop new notes only. The queue above still plays, so
    // countdown and finish calls are heard.
    if (_car && !_car->controlsLocked && !_car->finishBraking) CallComingNote();
}

void RallyCoDriverAudio::PreloadClipsIfNeeded() {
    const std::string_view language = Localization::IsRu() ? "ru" : "en";
    // Cheap enough to call each frame, and a change of language is picked up on the next one. If
    // loading gave no clips, it is tried again on the next call.
    if (_loadedLang == language && !_clips.empty()) return;
    _loadedLang = language;
    _clips.clear();
    for (const SharedClip& clip : LoadAudioClips(Format("Audio/CoDriver/{}", language))) _clips[clip->name] = clip;
}

void RallyCoDriverAudio::AdvanceQueue() {
    if (_src->IsPlaying()) {
        _interClipGapTimer = ClipGap;
    } else if (_interClipGapTimer > 0.0f) {
        _interClipGapTimer -= The<GameClock>().UnscaledDeltaTime();
    } else if (!_queue.empty()) {
        _src->clip = _queue.front();
        _queue.pop_front();
        _src->Play();
    }
}

void RallyCoDriverAudio::CallComingNote() {
    const std::span<const PacenoteData> notes = Notes();
    const auto anyLeft = [&] { return _nextNoteIdx < notes.size(); };
    // Valid only while a note is left. The first note is measured from the start of the road.
    const auto gapToNext = [&] {
        return notes[_nextNoteIdx].distance_m - (_nextNoteIdx > 0 ? notes[_nextNoteIdx - 1].distance_m : 0.0f);
    };

    const float progress = _car->NearestRoadDistM();
    while (anyLeft() && progress - PassedBy > notes[_nextNoteIdx].distance_m) ++_nextNoteIdx;
    // Passed notes are dropped before this test, so a car returning to the road does not hear them
    // late.
    if (!anyLeft() || _car->NearestRoadDistSq() > Square(MaxOffRoad)) return;
    const PacenoteData& note = notes[_nextNoteIdx];
    if (note.distance_m - progress > LeadDistance(_car->SpeedKmh()) || _queue.size() > MaxQueuedClips) return;

    if ((note.severity <= 1 || note.grade == "Hairpin") && gapToNext() > CautionAfter) EnqueueKey("caution");
    // The increment makes gapToNext measure from the note just called. For notes at 200, 220 and
    // 300 m the call is the first, "into", the second, then "dist_80".
    EnqueuePacenote(notes[_nextNoteIdx++]);
    if (anyLeft() && gapToNext() <= IntoWithin) {
        EnqueueKey("into");
        EnqueuePacenote(notes[_nextNoteIdx++]);
    }
    if (anyLeft()) EnqueueDistanceIfRelevant(gapToNext());
}

void RallyCoDriverAudio::Silence() {
    _queue.clear();
    _src->Stop();
}

// A key without a clip is skipped silently, and the rest of the call still plays.
void RallyCoDriverAudio::EnqueueKey(std::string_view key) {
    if (const auto clip = _clips.find(key); clip != _clips.end()) _queue.push_back(clip->second);
}

void RallyCoDriverAudio::EnqueueImmediate(std::string_view key) {
    Silence();
    EnqueueKey(key);
}

// The shape may come from the grade or from anywhere in the call's text, and hairpin is tried
// before square. Other corners use the severity, held to 1..6, so 0 becomes "left_1". Any
// direction but "right" counts as left.
void RallyCoDriverAudio::EnqueuePacenote(const PacenoteData& note) {
    const std::string_view side = note.direction == "right" ? "right" : "left";
    for (const std::string_view shape : {"Hairpin", "Square"}) {
        if (note.grade == shape || ContainsIgnoreCase(note.call, shape)) {
            EnqueueKey(Format("{}_{}", ToLower(shape), side));
            return;
        }
    }
    EnqueueKey(Format("{}_{}", side, Clamp(note.severity, 1, 6)));
}

void RallyCoDriverAudio::EnqueueDistanceIfRelevant(float gapMeters) {
    if (gapMeters < MinCalledGap || gapMeters > MaxCalledGap) return;
    const auto error = [&](int bucket) { return std::abs(gapMeters - static_cast<float>(bucket)); };
    // Picks the nearest bucket, and the smaller one on a tie: 40 m is called as 30, and 360 m as
    // 300.
    EnqueueKey(Format("dist_{}", std::ranges::min(DistanceBuckets, {}, error)));
}

// The span owns nothing and stays valid only as long as `_stage` holds the same stage.
std::span<const PacenoteData> RallyCoDriverAudio::Notes() const {
    return _stage ? _stage->pacenotes : std::span<const PacenoteData>();
}

}  // namespace Tervane
