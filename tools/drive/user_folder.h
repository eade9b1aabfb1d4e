/// The throwaway user folder of a tool that runs the game unattended.
#pragma once

#include <memory>

#include "platform/core/files.h"

namespace Tervane {

/// A fresh folder in the system's temporary folder, or none when that cannot hold one, which is logged as one error
/// that names it and says why.
std::unique_ptr<TemporaryFolder> MakeUserFolder();

}  // namespace Tervane
