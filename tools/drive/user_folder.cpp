/*
 * Makes the temporary folder, turning a `std::system_error` into null, which callers must check
 * for; other exceptions pass through.
 */
#include "drive/user_folder.h"

#include "platform/core/log.h"

namespace Tervane {

std::unique_ptr<TemporaryFolder> MakeUserFolder() {
    try {
        return std::make_unique<TemporaryFolder>();
    } catch (const std::system_error& noFolder) {
        Log::Error("{}", noFolder.what());
        return nullptr;
    }
}

}  // namespace Tervane
