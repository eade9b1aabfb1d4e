/*
 * Swaps a linked folder for a real one, a single level deep: subfolders stay links until they are
 * passed in themselves.
 */
#include "support/own_folder.h"

namespace Tervane {

namespace fs = std::filesystem;

void MakeOwn(const Path& folder) {
    // A real folder is left alone, so earlier changes in it survive repeated calls.
    if (!fs::is_symlink(folder)) return;
    // The target has to be read before the link is removed.
    const Path original = fs::read_symlink(folder);
    fs::remove(folder);
    fs::create_directory(folder);
    if (!Files::IsFolder(original)) return;
    for (const auto& entry : fs::directory_iterator(original)) {
        fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
}

}  // namespace Tervane
