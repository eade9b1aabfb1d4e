#include "frontend/profile_draft.h"

#include "data/localization.h"
#include "data/player_profile.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

constexpr float ErrorSeconds = 3.0f;

}  // namespace

void ProfileDraft::Reload() {
    firstLaunchSetup = !PlayerProfile::HasProfile();
    pilotName = PlayerProfile::PilotName();
    countryCode = PlayerProfile::CountryCode();
    error = {};
}

bool ProfileDraft::TrySave() {
    if (IsBlank(pilotName)) {
        error = {std::string(Localization::T("Enter driver name to continue", "Введите имя пилота, чтобы продолжить")),
                 ErrorSeconds};
        return false;
    }
    PlayerProfile::Save(pilotName, countryCode);
    firstLaunchSetup = false;
    error = {};
    return true;
}

}  // namespace Tervane
