#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Tervane {

class Texture;
struct StagePayload;

/// A stage as the menu shows it.
struct StagePreviewInfo {
    std::string stageId;
    std::shared_ptr<Texture> mapTexture;  ///< seen from above, north up
    float elevationChangeM = 0.0f;        ///< m from the road's lowest point to its highest
    int sectorCount = 4;
};

/// Paints a stage's map from its file when it is first asked for, and keeps it for the life of the process.
/// Main thread only.
namespace StagePreviewCache {

/// Null only for an empty id. A stage that cannot be read gets a map without a road, coloured by `surfaceHint`.
/// Ids that differ only in letter case share a record.
const StagePreviewInfo* Get(std::string_view stageId, std::string_view surfaceHint);

/// Paints anew. `stage` may be null.
StagePreviewInfo BuildPreview(std::string_view stageId, std::string_view surfaceHint, const StagePayload* stage);

}  // namespace StagePreviewCache
}  // namespace Tervane
