/*
 * Holds the table of quality presets and copies the chosen one into the live settings. The
 * constructor in the header selects the last row, so the settings start at the finest level.
 */
#include "platform/render/quality.h"

#include <algorithm>

namespace Tervane {
namespace {

using enum ShadowQuality;
using enum ShadowResolution;

// clang-format off
constexpr QualityLevel QualityLevels[] = {
    // name       shadows      resolution cascades distance samples bias   view     mipmap fine   soft vegetation
    {"Very Low",  Off,         Low,       1,       20.0f,   0,      0.5f,  800.0f,  1,     false, false},
    {"Low",       HardOnly,    Low,       1,       40.0f,   0,      0.65f, 1000.0f, 0,     false, false},
    {"Medium",    HardAndSoft, Medium,    2,       70.0f,   0,      1.0f,  1500.0f, 0,     true,  true},
    {"High",      HardAndSoft, High,      2,       100.0f,  0,      1.25f, 1800.0f, 0,     true,  true},
    {"Very High", HardAndSoft, High,      2,       150.0f,  4,      1.5f,  2200.0f, 0,     true,  true},
};
// clang-format on

}  // namespace

std::span<const QualityLevel> QualitySettings::Levels() { return QualityLevels; }

void QualitySettings::SelectLevel(int level) {
    // Clamped before it indexes the table: with five levels, 9 becomes 4 and -3 becomes 0.
    _level = std::clamp(level, 0, static_cast<int>(Levels().size()) - 1);
    // Assigns only the base part, so values changed one by one are lost while `_level` stays.
    static_cast<QualityLevel&>(*this) = Levels()[_level];
}

}  // namespace Tervane
