/// Turns a binary glTF 2.0 file into an object template.
///
/// glTF is right-handed, so x is mirrored and the winding reversed. Two conventions go beyond the format:
/// - A material named like a packaged one ("Materials/" + name) is that material, with the file's base colour and
///   texture where it has any. An image's `uri` starts at the resources folder.
/// - A mesh named like another plus "_Far" is that one's far version, and plus "_Mid" its version for the distance
///   between.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/object_template.h"

namespace Tervane {

/// A file with several root nodes gets a new root called `name`. Throws `std::runtime_error` for a damaged file.
std::shared_ptr<ObjectTemplate> ReadGlb(std::string_view file, std::string name);

}  // namespace Tervane
