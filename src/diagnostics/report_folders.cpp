/*
 * Works out the output folders in order of preference on each call and caches nothing, so the
 * first entry can change if folders appear or vanish.
 */
#include "diagnostics/report_folders.h"

#include "platform/core/system_info.h"

namespace Tervane {
namespace {

std::optional<Path> FindDevelopmentFolder(const Path& application) {
    // Looks two levels up, then three: from /a/b/c/d it tries /a/b, then /a.
    for (const char* upward : {"../..", "../../.."}) {
        const Path root = (application / upward).lexically_normal();
        if (Files::IsFolder(root / "Builds") || Files::IsFolder(root / "content")) return root / "bug_reports";
    }
    return std::nullopt;
}

}  // namespace

std::vector<Path> GetAllOutputDirs() {
    const Folders& folders = The<SystemInfo>().folders;
    std::vector<Path> outputs;
    if (!IsMobilePlatform()) {
        if (const std::optional<Path> development = FindDevelopmentFolder(folders.application)) {
            outputs.push_back(*development);
        }
    }
    if (folders.desktop) outputs.push_back(*folders.desktop / "Skarden_BugReports");
    // Added without a condition, so the list is never empty and `front()` below is valid.
    outputs.push_back(folders.persistent / "BugReports");
    return outputs;
}

Path ResolvePrimaryBugDir() { return GetAllOutputDirs().front(); }

}  // namespace Tervane
