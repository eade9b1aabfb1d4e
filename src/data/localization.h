#pragma once

#include <string>
#include <string_view>

#include "platform/core/format.h"

namespace Tervane {

enum class AppLanguage { RU = 0, EN = 1 };

/// The language of the player's texts. There are no string tables: a text is written where it is shown, as an English
/// and a Russian literal. The choice lives in the preferences, so a change shows in the next frame. Main thread only.
namespace Localization {

AppLanguage Current();
void SetCurrent(AppLanguage language);
void Toggle();

bool IsRu();

/// "EN" or "RU".
std::string_view Code();

/// One of the two texts, English first. The result views its argument, so don't keep one made from a temporary.
std::string_view T(std::string_view en, std::string_view ru);

/// One of two patterns, English first, filled in. Each language keeps its sentence whole, and so its own word order.
template <class... Args>
std::string FormatT(Pattern<Args...> en, Pattern<Args...> ru, const Args&... args) {
    return Format(IsRu() ? ru : en, args...);
}

}  // namespace Localization
}  // namespace Tervane
