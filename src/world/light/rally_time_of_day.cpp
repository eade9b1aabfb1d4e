/*
 * Lights the scene by one of three presets, warmed and dimmed as the sun gets lower. `Awake`
 * restores the stored preset, while `Update` turns key presses into calls of `Set`, which stores
 * the choice; both end in `Apply`. That places the sun for the stage's latitude and day, then
 * writes the sun's light, the ambient light, the fog and the sky material. It also leaves the
 * notice that `OnGui` draws until its time is up. The stage has to be known before `Apply`, or the
 * default place and day are used.
 */
#include "world/light/rally_time_of_day.h"

#include <array>

#include "data/rally_calendar.h"
#include "platform/assets/packaged_assets.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/render/display.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene.h"
#include "world/light/rally_sun_position.h"
#include "world/light/stage_lighting.h"
#include "world/low_poly_stage_builder.h"

namespace Tervane {
namespace {

/// One preset's lighting with the sun high in the sky.
struct Look {
    // Of the light that falls on the scene; it shifts toward `LowSunColor` when the sun is low.
    Color sunColor;
    float sunIntensity;
    Color zenith;
    Color horizon;
    Color ground;
    // For the sky material's sun only, and not shifted by the sun's height.
    Color sunTint;
    Color cloudLit;
    Color cloudShade;
    float cloudCoverage;
    // The three ambient colours and the fog are used as they stand, however low the sun is.
    Color ambSky;
    Color ambEq;
    Color ambGnd;
    Color fogColor;
    float fogDensity;  ///< 1/m
};

// Sizes the tables below, and bounds both the stored preset and the cycling with N. A preset's
// number indexes the tables and `daylightFractions`, so all of them must keep the same order.
constexpr int PresetCount = 3;

constexpr std::array<Look, PresetCount> Looks{{
    {
        .sunColor = {1.0f, 0.86f, 0.66f},
        .sunIntensity = 1.55f,
        .zenith = {0.2f, 0.4f, 0.72f},
        .horizon = {0.98f, 0.84f, 0.68f},
        .ground = {0.5f, 0.47f, 0.42f},
        .sunTint = {1.0f, 0.8f, 0.55f},
        .cloudLit = {1.0f, 0.93f, 0.85f},
        .cloudShade = {0.56f, 0.55f, 0.62f},
        .cloudCoverage = 0.58f,
        .ambSky = {0.5f, 0.55f, 0.66f},
        .ambEq = {0.52f, 0.44f, 0.36f},
        .ambGnd = {0.22f, 0.2f, 0.18f},
        .fogColor = {0.88f, 0.84f, 0.76f},
        .fogDensity = 0.0001f,
    },
    {
        .sunColor = {1.0f, 0.96f, 0.88f},
        .sunIntensity = 1.35f,
        .zenith = {0.13f, 0.38f, 0.78f},
        .horizon = {0.8f, 0.87f, 0.95f},
        .ground = {0.58f, 0.56f, 0.5f},
        .sunTint = {1.0f, 0.95f, 0.82f},
        .cloudLit = {1.0f, 0.99f, 0.96f},
        .cloudShade = {0.62f, 0.68f, 0.76f},
        .cloudCoverage = 0.58f,
        .ambSky = {0.55f, 0.65f, 0.8f},
        .ambEq = {0.47f, 0.45f, 0.4f},
        .ambGnd = {0.24f, 0.21f, 0.17f},
        .fogColor = {0.8f, 0.83f, 0.84f},
        .fogDensity = 0.00007f,
    },
    {
        .sunColor = {1.0f, 0.68f, 0.44f},
        .sunIntensity = 1.6f,
        .zenith = {0.1f, 0.2f, 0.48f},
        .horizon = {1.0f, 0.62f, 0.4f},
        .ground = {0.4f, 0.32f, 0.28f},
        .sunTint = {1.0f, 0.6f, 0.34f},
        .cloudLit = {1.0f, 0.72f, 0.55f},
        .cloudShade = {0.4f, 0.34f, 0.44f},
        .cloudCoverage = 0.5f,
        .ambSky = {0.38f, 0.36f, 0.52f},
        .ambEq = {0.5f, 0.34f, 0.26f},
        .ambGnd = {0.18f, 0.14f, 0.14f},
        .fogColor = {0.85f, 0.66f, 0.52f},
        .fogDensity = 0.00013f,
    },
}};

// For the notice on the screen; the log uses the shorter names below.
constexpr std::array<std::string_view, PresetCount> PresetNames{"Утро / Morning", "День / Day", "Вечер / Evening"};
constexpr std::array<std::string_view, PresetCount> PresetLogNames{"Morning", "Day", "Evening"};

constexpr double DefaultLatitude = 40.75;          ///< degrees north
// Comes to 24.75.
constexpr float HighSunElevation = 45.0f * 0.55f;  ///< degrees from which the sun has the look's own colour
constexpr Color LowSunColor{1.0f, 0.55f, 0.3f};
constexpr float LowSunIntensity = 0.45f;  ///< share of the look's
constexpr Color LowSunHorizon{1.0f, 0.6f, 0.36f};
// Keeps part of the look's own horizon colour even with the sun at its lowest.
constexpr float LowSunHorizonShare = 0.45f;
constexpr float NoticeSeconds = 1.6f;

struct SunPlacement {
    // This and the default day stand in when there is no stage.
    double latitude = DefaultLatitude;  ///< degrees north
    int dayOfYear = RallyCalendar::DefaultDayOfYear;
    double solarHour = 0.0;
    RallySunPosition::Fix fix;
    Vec3 direction{};  ///< toward the sun
};

// The time is given as a share of the daylight, so a preset falls between sunrise and sunset in
// any season. With a day from 6 to 18, a fraction of 0.25 gives 6 + 12 × 0.25 = 9 o'clock. The
// steps build on each other: the hour, then the angles, then the direction.
SunPlacement PlaceSun(const StagePayload* stage, float daylightFraction) {
    SunPlacement sun;
    if (stage) {
        sun.latitude = stage->origin_lat;
        sun.dayOfYear = RallyCalendar::DayOfYearFor(stage->name);
    }
    sun.solarHour = RallySunPosition::SolarHourAtDaylightFraction(sun.latitude, sun.dayOfYear, daylightFraction);
    sun.fix = RallySunPosition::Evaluate(sun.latitude, sun.dayOfYear, sun.solarHour);
    sun.direction = RallySunPosition::ToWorldDirection(sun.fix.elevationDeg, sun.fix.azimuthDeg);
    return sun;
}

Light* FindSun() {
    // An object with the agreed name settles the search, and other lights are not tried after it.
    if (const SceneObject* named = The<Scene>().FindObject(SunLightName)) return named->GetComponent<Light>();
    for (Light* light : The<Scene>().FindComponents<Light>()) {
        // Without that name the first directional light found is taken, so a scene with several
        // depends on the order of the search.
        if (light->type == LightType::Directional) return light;
    }
    return nullptr;
}

void AimSunlight(Light& light, const Look& look, Vec3 towardSun, float lowness) {
    // The light shines along its forward axis, away from the sun, hence the minus.
    light.Object().SetRotation(LookRotation(-towardSun));
    light.color = Lerp(look.sunColor, LowSunColor, lowness);
    // Runs from the dim end to the bright one, so the weight is the reverse of the colour's. With
    // the evening look, a lowness of 1 gives 0.45 × 1.6 = 0.72, and 0 gives the full 1.6.
    light.intensity = Lerp(LowSunIntensity * look.sunIntensity, look.sunIntensity, 1.0f - lowness);
}

// Changes the given material in place, so whatever else uses it changes too. Of the colours only
// the horizon is warmed.
void PaintSky(Material& sky, const Look& look, Vec3 towardSun, float horizonWarmth) {
    sky.SetColor("_ZenithColor", look.zenith);
    sky.SetColor("_HorizonColor", Lerp(look.horizon, LowSunHorizon, horizonWarmth));
    sky.SetColor("_GroundColor", look.ground);
    sky.SetColor("_SunColor", look.sunTint);
    sky.SetColor("_CloudColor", look.cloudLit);
    sky.SetColor("_CloudShadow", look.cloudShade);
    sky.SetFloat("_CloudCoverage", look.cloudCoverage);
    // The zero in w marks a direction rather than a point.
    sky.SetVector("_SunDir", Vec4(towardSun, 0.0f));
}

/// Up to that many decimals, without trailing zeros.
std::string Brief(double value, int decimals = 3) {
    // The inner call builds the pattern, such as `{:.3f}`, which is why the outer one has to take
    // it at run time.
    std::string text = Format(fmt::runtime(Format("{{:.{}f}}", decimals)), value);
    // 0.5 goes from "0.500" to "0.5", and 2 from "2.000" through "2." to "2". At least one decimal
    // is needed, or the zeros of a whole number would go as well: "10" would become "1".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

void LogLights() {
    const std::vector<Light*> lights = The<Scene>().FindComponents<Light>();
    int directional = 0;
    for (const Light* light : lights) {
        // Other kinds of light count only toward the total.
        if (light->type != LightType::Directional) continue;
        ++directional;
        Log::Info("[LIGHTS] dir '{}' color=({},{},{}) i={} shadows={} enabled={}", light->Object().name,
                  Brief(light->color.r), Brief(light->color.g), Brief(light->color.b), Brief(light->intensity),
                  ToString(light->shadows), light->Enabled());
    }
    const AmbientLight& ambient = The<Environment>().ambient;
    Log::Info("[LIGHTS] total={} directional={} ambient={} sky={} eq={} gnd={}", lights.size(), directional,
              ToString(ambient.mode), ambient.sky, ambient.equator, ambient.ground);
}

// The light may be null, and the line then names "none".
void LogSun(std::string_view presetName, const SunPlacement& sun, const Light* light) {
    Log::Info("[SUN] {} lat={} {} solarH={:.2f} el={:.1f} az={:.1f} dir=({},{},{}) sun='{}'", presetName,
              Brief(sun.latitude, 4), RallyCalendar::Describe(sun.dayOfYear), sun.solarHour, sun.fix.elevationDeg,
              sun.fix.azimuthDeg, Brief(sun.direction.x), Brief(sun.direction.y), Brief(sun.direction.z),
              light ? light->Object().name : "none");
}

}  // namespace

void RallyTimeOfDay::Awake() {
    // The last one to wake becomes the shared instance.
    _instance = this;
    // A stage assigned beforehand is kept; only without one is the builder on the same object
    // asked for its own.
    if (const auto* builder = Object().GetComponent<LowPolyStageBuilder>(); builder && !stage) {
        stage = builder->LoadStagePayload();
    }
    const int stored = The<Preferences>().GetInt(PreferenceKey, static_cast<int>(Preset::Day));
    // The stored number may be out of range, and it is about to index the tables: a 7 becomes 2.
    preset = static_cast<Preset>(Clamp(stored, 0, PresetCount - 1));
    // Calls `Apply` rather than `Set`, so loading neither rewrites the preference nor shows a
    // notice.
    Apply(preset, false);
}

void RallyTimeOfDay::Update(float /*dt*/) {
    if (inputLocked) return;
    const Input& input = The<Input>();
    // At most one change per update, and a digit wins over N when both are pressed.
    if (input.WasPressed(Key::Digit1)) {
        Set(Preset::Morning);
    } else if (input.WasPressed(Key::Digit2)) {
        Set(Preset::Day);
    } else if (input.WasPressed(Key::Digit3)) {
        Set(Preset::Evening);
    } else if (input.WasPressed(Key::N)) {
        // Wraps round from the last preset to the first.
        Set(static_cast<Preset>((static_cast<int>(preset) + 1) % PresetCount));
    }
}

void RallyTimeOfDay::OnGui() {
    constexpr Vec2 Size{320.0f, 44.0f};  // pixels
    constexpr float TopShare = 0.1f;     // of the screen's height, above the notice
    constexpr GuiStyle Style = GuiSkin::Box.WithFont(20.0f, FontStyle::Bold);
    // Unscaled time lets the notice run out even while the game's own time is slowed or stopped.
    if (_toast.empty() || The<GameClock>().UnscaledTime() > _toastUntil) return;

    const Vec2 screen(The<Display>().Size());
    // Centred across the screen: at 1920 × 1080 the box starts at x = 800 and y = 108.
    The<Gui>().Box({(screen.x - Size.x) / 2.0f, screen.y * TopShare, Size.x, Size.y}, _toast, Style);
}

void RallyTimeOfDay::OnDestroy() {
    // A newer instance may have taken the place already, and its pointer has to survive this one's
    // end.
    if (_instance == this) _instance = nullptr;
}

// Takes only a valid preset, since nothing here clamps it before `Apply` uses it as an index. The
// choice is saved at once, so it outlasts a session that ends abruptly.
void RallyTimeOfDay::Set(Preset p) {
    preset = p;
    The<Preferences>().SetInt(PreferenceKey, static_cast<int>(p));
    The<Preferences>().Save();
    Apply(p, true);
}

void RallyTimeOfDay::Apply(Preset p, bool announce) {
    const int index = static_cast<int>(p);
    const Look& look = Looks[index];
    const SunPlacement sun = PlaceSun(stage.get(), daylightFractions[index]);
    // Reaches 1 at 24.75° and above, where `lowness` is 0 and the look keeps its own colours. At
    // the horizon it is 0, and `lowness` equals `sunAltitudeInfluence`.
    const float height = Smooth01(static_cast<float>(sun.fix.elevationDeg) / HighSunElevation);
    const float lowness = sunAltitudeInfluence * (1.0f - height);

    Light* light = FindSun();
    // Without a sun light the ambient light, fog and sky are still set.
    if (light) AimSunlight(*light, look, sun.direction, lowness);

    Environment& environment = The<Environment>();
    environment.ambient = {AmbientMode::Trilight, look.ambSky, look.ambEq, look.ambGnd};
    environment.fog = {true, look.fogColor, look.fogDensity};
    // Loaded only while the environment has none, so later changes of preset repaint the same
    // material. If there is still none after that, the sky is left alone.
    if (!environment.skyMaterial) environment.skyMaterial = LoadMaterial(SkyMaterialPath);
    if (environment.skyMaterial) {
        PaintSky(*environment.skyMaterial, look, sun.direction, sunAltitudeInfluence * lowness * LowSunHorizonShare);
    }

    // Logged after all the writes, so that the lines show the new state.
    LogLights();
    LogSun(PresetLogNames[index], sun, light);
    if (announce) {
        _toast = PresetNames[index];
        // Each change starts the time anew, so quick presses replace the notice rather than queue
        // up.
        _toastUntil = The<GameClock>().UnscaledTime() + NoticeSeconds;
    }
}

}  // namespace Tervane
