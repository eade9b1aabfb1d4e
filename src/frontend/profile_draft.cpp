/*
 * Fills the profile form from the stored profile and writes it back once a name has been entered.
 */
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
    draftPilotName = PlayerProfile::PilotName();
    draftCountryCode = PlayerProfile::CountryCode();
    profileError = {};
}

bool ProfileDraft::TrySave() {
    if (IsBlank(draftPilotName)) {
        // The draft stays as typed, so the player can go on editing it.
        profileError = {
            std::string(Localization::T("Enter driver name to continue", "Введите имя пилота, чтобы продолжить")),
            ErrorSeconds};
        return false;
    }
    PlayerProfile::Save(draftPilotName, draftCountryCode);
    // A profile exists from here on, so the form may now be left without saving.
    firstLaunchSetup = false;
    profileError = {};
    return true;
}

}  // namespace Tervane
