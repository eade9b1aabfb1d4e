/*
 * Keeps the player's options in the preferences and turns them into display and renderer settings.
 * The setters for resolution, frame rate and quality store the index and then run `ApplyAll`,
 * which reads the indices back and pushes quality, frame pacing and resolution in that order; the
 * other setters only store. Phones and desktops part ways at each step, with phones getting a
 * render scale where desktops get a resolution. These three indices are not checked when read, so
 * the helpers decide what one out of range means.
 */
#include "data/game_settings.h"

#include <algorithm>

#include "data/localization.h"
#include "platform/core/log.h"
#include "platform/core/maths.h"
#include "platform/core/preferences.h"
#include "platform/core/system_info.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/quality.h"

namespace Tervane::GameSettings {
namespace {

constexpr std::string_view ResolutionKey = "Settings_ResIndex";
constexpr std::string_view FpsKey = "Settings_FpsIndex";
constexpr std::string_view QualityKey = "Settings_QualityIndex";
constexpr std::string_view TouchKey = "Settings_TouchMode";
constexpr std::string_view CoDriverKey = "Settings_CoDriverMode";
constexpr std::string_view TelemetryKey = "Settings_DebugTelemetry";

// The sizes read the same in both languages, so the public array serves for English too.
constexpr auto ResolutionLabelsEn = ResolutionLabels;
constexpr std::array<std::string_view, 3> FpsLabelsEn{"120 FPS", "60 FPS", "Unlimited"};
constexpr std::array<std::string_view, 3> QualityLabelsEn{"High", "Medium", "Low"};
constexpr std::array<std::string_view, 3> TouchLabelsEn{"Auto (Android)", "Always On", "Off"};
constexpr std::array<std::string_view, 4> CoDriverLabelsEn{"Earlier", "Normal", "Later", "Off"};
// Each language is named in itself, so this list is not translated.
constexpr std::array<std::string_view, 2> LanguageLabelsArr{"Русский", "English"};

// These numbers are what the preferences hold and what the label arrays are indexed by, so
// reordering them would change the meaning of options already saved.
enum ResolutionChoice { Native, Lines1080, Lines900, Lines720 };
enum FpsChoice { Fps120, Fps60, Unlimited };
enum QualityChoice { High, Medium, Low };
constexpr int TouchOff = 2;
constexpr int CoDriverNormal = 1;
constexpr int CoDriverOff = 3;

/// What a quality choice means on each kind of device.
struct QualityPreset {
    int desktopLevel;             ///< the platform's quality level
    float desktopShadowDistance;  ///< m
    int mobileLevel;
    float mobileShadowDistance;  ///< m
    ShadowResolution mobileShadowResolution;
    int mobileMipmapLimit;    ///< halvings of the packaged textures' resolution
    float mobileLodBias;      ///< factor on the distance at which detail drops
    float mobileRenderScale;  ///< share of the native size, per side
};

/// In the order of `QualityChoice`.
constexpr QualityPreset QualityPresets[] = {
    {4, 150.0f, 3, 50.0f, ShadowResolution::Medium, 0, 1.0f, 0.80f},
    {2, 100.0f, 2, 38.0f, ShadowResolution::Low, 1, 0.65f, 0.72f},
    {1, 60.0f, 1, 26.0f, ShadowResolution::Low, 1, 0.65f, 0.64f},
};

constexpr Int2 FixedResolutions[] = {{1920, 1080}, {1600, 900}, {1280, 720}};
constexpr Int2 MinMobileResolution{640, 360};
constexpr float MinCappedRenderScale = 0.52f;
constexpr float MaxCappedRenderScale = 0.85f;

struct FramePacing {
    int vSyncCount = 0;        ///< vertical blanks a frame; 0 is off
    int targetFrameRate = -1;  ///< frames a second; -1 is unlimited
};

void Store(std::string_view key, int value) {
    The<Preferences>().SetInt(key, value);
    The<Preferences>().Save();
}

// Everything is pushed again, not just the changed option, because a phone's render scale depends
// on both quality and resolution.
void StoreAndApply(std::string_view key, int value) {
    Store(key, value);
    ApplyAll();
}

// The language is read at each call, so a span that a caller keeps stays in the language of that
// moment. The arrays behind it live as long as the program.
Labels InCurrentLanguage(Labels en, Labels ru) { return Localization::IsRu() ? ru : en; }

/// An index that is out of range counts as low quality.
const QualityPreset& PresetOf(int qIdx) { return QualityPresets[qIdx == High || qIdx == Medium ? qIdx : Low]; }

bool IsFixedResolution(int resIdx) { return resIdx >= Lines1080 && resIdx <= Lines720; }
// Check with `IsFixedResolution` first: `Native` would give index -1.
Int2 FixedResolution(int resIdx) { return FixedResolutions[resIdx - Lines1080]; }

void ApplyQuality(const QualityPreset& preset) {
    const bool mobile = IsMobilePlatform();
    QualitySettings& quality = The<QualitySettings>();
    // The level is chosen first, so that the single settings after it have the last word.
    quality.SelectLevel(mobile ? preset.mobileLevel : preset.desktopLevel);
    quality.realtimeReflectionProbes = false;
    quality.shadowCascades = mobile ? 1 : 2;
    if (mobile) {
        quality.antiAliasing = 0;
        quality.softVegetation = false;
        quality.textureMipmapLimit = preset.mobileMipmapLimit;
        quality.shadows = ShadowQuality::HardOnly;
        quality.shadowResolution = preset.mobileShadowResolution;
        quality.lodBias = preset.mobileLodBias;
    }
    // Comes last because it also logs the shadow and anti-aliasing settings made above.
    ApplyVeskShadowDistance(mobile ? preset.mobileShadowDistance : preset.desktopShadowDistance);
}

FramePacing MobilePacing(int fpsIdx) {
    if (fpsIdx == Unlimited) return {};
    return {.targetFrameRate = fpsIdx == Fps60 ? 60 : 120};
}

/// Vertical sync paces more evenly than a timer, so it is used wherever it lands near the chosen rate.
FramePacing DesktopPacing(int fpsIdx, double refreshRate) {
    if (fpsIdx == Unlimited) return {};
    // A choice other than 60 or unlimited, even one out of range, shows one frame a blank, so the
    // screen sets the rate.
    if (fpsIdx != Fps60) return {.vSyncCount = 1};
    // At 120 Hz every second blank gives exactly 60, at 144 Hz it gives 72. Between 75 and 100 Hz
    // neither count comes close: at 90 Hz the choice would be 90 or 45, so the timer takes over.
    if (refreshRate >= 100.0) return {.vSyncCount = 2};
    if (refreshRate >= 50.0 && refreshRate <= 75.0) return {.vSyncCount = 1};
    return {.targetFrameRate = 60};
}

void ApplyFramePacing(int fpsIdx) {
    Display& display = The<Display>();
    const FramePacing pacing = IsMobilePlatform() ? MobilePacing(fpsIdx) : DesktopPacing(fpsIdx, display.refreshRate);
    // Both fields are written even when one is off, so nothing of the previous choice lingers.
    display.vSyncCount = pacing.vSyncCount;
    display.targetFrameRate = pacing.targetFrameRate;
}

bool KnowsNativeSize(const Display& display) { return display.NativeSize().x > 0 && display.NativeSize().y > 0; }

// `scale` is a share of the native size per side. On Vulkan and Metal the buffer scale carries it.
// Elsewhere the resolution itself shrinks, so a 2400 x 1080 screen at 0.64 becomes 1536 x 691; if
// the native size is unknown there, the resolution is left alone.
void ApplyMobileResolution(float scale) {
    if (Camera* camera = Camera::Main()) camera->allowDynamicResolution = true;

    Display& display = The<Display>();
    if (display.graphicsApi == GraphicsApi::Vulkan || display.graphicsApi == GraphicsApi::Metal) {
        display.bufferScale = scale;
    } else if (KnowsNativeSize(display)) {
        const Vec2 scaled = Vec2(display.NativeSize()) * scale;
        display.SetResolution({std::max(MinMobileResolution.x, RoundToInt(scaled.x)),
                               std::max(MinMobileResolution.y, RoundToInt(scaled.y))});
    }
}

// An index out of range, or `Native` with an unknown native size, leaves the resolution as it is.
void ApplyDesktopResolution(int resIdx) {
    Display& display = The<Display>();
    if (IsFixedResolution(resIdx)) {
        display.SetResolution(FixedResolution(resIdx));
    } else if (resIdx == Native && KnowsNativeSize(display)) {
        display.SetResolution(display.NativeSize());
    }
}

}  // namespace

int ResolutionIndex() { return The<Preferences>().GetInt(ResolutionKey, Native); }
void SetResolutionIndex(int index) { StoreAndApply(ResolutionKey, index); }

int FpsIndex() { return The<Preferences>().GetInt(FpsKey, IsMobilePlatform() ? Fps60 : Fps120); }
void SetFpsIndex(int index) { StoreAndApply(FpsKey, index); }

int QualityIndex() { return The<Preferences>().GetInt(QualityKey, IsMobilePlatform() ? Low : High); }
void SetQualityIndex(int index) { StoreAndApply(QualityKey, index); }

int TouchMode() { return The<Preferences>().GetInt(TouchKey); }
void SetTouchMode(int mode) { Store(TouchKey, mode); }
bool ShouldShowTouchControls() { return TouchMode() != TouchOff; }

int CoDriverMode() { return The<Preferences>().GetInt(CoDriverKey, CoDriverNormal); }
// Clamped before storing: 7 becomes 3 (off) and -1 becomes 0 (earlier).
void SetCoDriverMode(int mode) { Store(CoDriverKey, Clamp(mode, 0, CoDriverOff)); }

bool DebugTelemetry() { return The<Preferences>().GetInt(TelemetryKey) == 1; }
void SetDebugTelemetry(bool on) { Store(TelemetryKey, on ? 1 : 0); }

int LanguageIndex() { return static_cast<int>(Localization::Current()); }
// An index other than 1 selects Russian.
void SetLanguageIndex(int index) { Localization::SetCurrent(index == 1 ? AppLanguage::EN : AppLanguage::RU); }

Labels GetResolutionLabels() { return InCurrentLanguage(ResolutionLabelsEn, ResolutionLabels); }
Labels GetFpsLabels() { return InCurrentLanguage(FpsLabelsEn, FpsLabels); }
Labels GetQualityLabels() { return InCurrentLanguage(QualityLabelsEn, QualityLabels); }
Labels GetTouchLabels() { return InCurrentLanguage(TouchLabelsEn, TouchLabels); }
Labels GetCoDriverLabels() { return InCurrentLanguage(CoDriverLabelsEn, CoDriverLabels); }
Labels GetLanguageLabels() { return LanguageLabelsArr; }

void InitOnStartup() { ApplyAll(); }

void ApplyAll() {
    ApplyQuality(PresetOf(QualityIndex()));
    ApplyFramePacing(FpsIndex());
    if (IsMobilePlatform()) {
        ApplyMobileResolution(GetMobileRenderScale(QualityIndex(), ResolutionIndex()));
    } else {
        ApplyDesktopResolution(ResolutionIndex());
    }
}

void ApplyVeskShadowDistance(float distance) {
    QualitySettings& quality = The<QualitySettings>();
    quality.shadowDistance = distance;
    Log::Info("[SETTINGS] quality={} veskShadowDistance={} softShadows={} msaa={}", quality.name,
              quality.shadowDistance, quality.shadows == ShadowQuality::HardAndSoft, std::max(1, quality.antiAliasing));
}

// A fixed resolution can only lower the share that the quality preset gives. On a screen 1440
// lines high at high quality, 900 lines cap 0.80 at 0.625; 720 lines would give 0.5, which the
// lower limit lifts to 0.52. Native resolution or an unknown height returns the preset's share
// without the limits.
float GetMobileRenderScale(int qIdx, int resIdx) {
    const float base = PresetOf(qIdx).mobileRenderScale;
    const int nativeHeight = The<Display>().NativeSize().y;
    if (resIdx == Native || nativeHeight <= 0) return base;

    // An index out of range counts as 720 lines.
    const int targetHeight = FixedResolution(IsFixedResolution(resIdx) ? resIdx : Lines720).y;
    const float cap = static_cast<float>(targetHeight) / static_cast<float>(nativeHeight);
    return Clamp(std::min(base, cap), MinCappedRenderScale, MaxCappedRenderScale);
}

}  // namespace Tervane::GameSettings
