/*
 * Reads the language choice from the preferences on every query and picks between two texts by it,
 * so there is no cached copy to refresh after a change.
 */
#include "data/localization.h"

#include "platform/core/preferences.h"

namespace Tervane::Localization {
namespace {

constexpr std::string_view LanguageKey = "Settings_Language";

}  // namespace

AppLanguage Current() {
    // A stored value other than 1 counts as Russian.
    const bool english = The<Preferences>().GetInt(LanguageKey) == static_cast<int>(AppLanguage::EN);
    return english ? AppLanguage::EN : AppLanguage::RU;
}

void SetCurrent(AppLanguage language) {
    The<Preferences>().SetInt(LanguageKey, static_cast<int>(language));
    The<Preferences>().Save();
}

void Toggle() { SetCurrent(IsRu() ? AppLanguage::EN : AppLanguage::RU); }

bool IsRu() { return Current() == AppLanguage::RU; }

std::string_view Code() { return T("EN", "RU"); }

std::string_view T(std::string_view en, std::string_view ru) { return IsRu() ? ru : en; }

}  // namespace Tervane::Localization
