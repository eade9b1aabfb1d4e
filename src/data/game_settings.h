#pragma once

#include <array>
#include <span>
#include <string_view>

/// The player's options. They live in the preferences: every query reads the store and every change saves it.
///
/// Resolution, frame rate and quality are pushed to the display and renderer by `ApplyAll`; the others are read where
/// they act. A stored index can be out of range, so clamp one before indexing labels with it. Main thread only.
namespace Tervane::GameSettings {

/// 0 native, 1 1920 x 1080, 2 1600 x 900, 3 1280 x 720.
int ResolutionIndex();
void SetResolutionIndex(int index);

/// 0 120 FPS (the desktop default), 1 60 FPS (the mobile default), 2 unlimited.
int FpsIndex();
void SetFpsIndex(int index);

/// 0 high (the desktop default), 1 medium, 2 low (the mobile default).
int QualityIndex();
void SetQualityIndex(int index);

/// 0 auto, 1 always on, 2 off.
int TouchMode();
void SetTouchMode(int mode);
bool ShouldShowTouchControls();

/// 0 earlier, 1 normal (the default), 2 later, 3 off.
int CoDriverMode();
void SetCoDriverMode(int mode);

bool DebugTelemetry();
void SetDebugTelemetry(bool on);

/// 0 Russian, 1 English.
int LanguageIndex();
void SetLanguageIndex(int index);

using Labels = std::span<const std::string_view>;

inline constexpr std::array<std::string_view, 4> ResolutionLabels{"Native", "1920 x 1080", "1600 x 900", "1280 x 720"};
inline constexpr std::array<std::string_view, 3> FpsLabels{"120 FPS", "60 FPS", "Без лимита"};
inline constexpr std::array<std::string_view, 3> QualityLabels{"Высокое", "Среднее", "Низкое"};
inline constexpr std::array<std::string_view, 3> TouchLabels{"Авто (Android)", "Всегда Вкл", "Выкл"};
inline constexpr std::array<std::string_view, 4> CoDriverLabels{"Раньше", "Норма", "Позже", "Выкл"};

/// An option's labels in the current language, in index order.
Labels GetResolutionLabels();
Labels GetFpsLabels();
Labels GetQualityLabels();
Labels GetTouchLabels();
Labels GetCoDriverLabels();
Labels GetLanguageLabels();

/// Launch hook: applies the stored options. The display has recorded its native size by then, and never changes it.
void InitOnStartup();

/// Pushes quality, shadows, frame pacing and resolution to the platform.
void ApplyAll();

/// Sets the render pipeline's shadow distance (m) and logs what is now in force.
void ApplyVeskShadowDistance(float distance);

/// The share of the native size, per side, that a phone renders at.
float GetMobileRenderScale(int qIdx, int resIdx);

}  // namespace Tervane::GameSettings
