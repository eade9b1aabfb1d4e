#pragma once

#include <string>

#include "platform/core/maths.h"
#include "platform/core/timed_notice.h"

namespace Tervane {

/// The driver profile as it stands in the menu's form. Nothing is stored before `TrySave`.
struct ProfileDraft {
    static constexpr int MaxTypedCharacters = 24;

    bool firstLaunchSetup = false;  ///< no profile exists yet, so the form cannot be left without saving
    std::string draftPilotName;
    std::string draftCountryCode = "RUS";
    Vec2 flagScroll{0.0f};  ///< canvas units
    TimedNotice profileError;

    /// Drops the edits and starts again from what is stored.
    void Reload();
    /// Stores the profile, or shows an error and gives false when the name is blank.
    bool TrySave();
};

}  // namespace Tervane
