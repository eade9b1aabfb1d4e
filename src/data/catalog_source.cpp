/*
 * Logs a damaged catalog from inside the function that fills a cache entry under the source's
 * name, so while the entry lasts, later reports on that source stay quiet.
 */
#include "data/catalog_source.h"

#include "platform/assets/resources.h"
#include "platform/core/log.h"

namespace Tervane {

void ReportDamagedCatalog(std::string_view sourceName, const std::string& fault) {
    struct Report {};
    The<Resources>().Cached<Report>(sourceName, [&] {
        Log::Warning("[CATALOG] {} is damaged and was skipped: {}", sourceName, fault);
        return std::make_shared<Report>();
    });
}

}  // namespace Tervane
