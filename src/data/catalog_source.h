#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json.h"

namespace Tervane {

/// Warns once for each source, although a catalog is read again by everyone who needs it.
void ReportDamagedCatalog(std::string_view sourceName, const std::string& fault);

/// Reads one source of a catalog. A missing or empty source silently gives an empty payload, so that the caller goes on
/// to the next; a damaged one does the same with a warning.
template <class Payload>
Payload ReadCatalogSource(const std::optional<std::string>& text, std::string_view sourceName) {
    Payload payload;
    if (!text || text->empty()) return payload;

    const JsonDocument document(*text);
    if (document) {
        document.Root().Get(payload);
    } else {
        ReportDamagedCatalog(sourceName, document.Fault());
    }
    return payload;
}

}  // namespace Tervane
