#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/files.h"
#include "platform/core/json.h"

namespace Tervane {

/// Hundreds of times the largest catalog: a file beyond it is damaged, or not a catalog at all.
constexpr std::size_t MaxCatalogBytes = 4 * Mebibyte;

/// Warns once for each source, although a catalog is read again by everyone who needs it.
void ReportDamagedCatalog(std::string_view sourceName, const std::string& fault);

/// Reads one source of a catalog. A missing, unreadable or empty source silently gives an empty payload, so that the
/// caller goes on to the next; a damaged one, or one too large, does the same with a warning.
template <class Payload>
Payload ReadCatalogSource(const ReadResult& source, std::string_view sourceName) {
    Payload payload;
    if (source.fault == ReadFault::TooLarge) ReportDamagedCatalog(sourceName, source.Reason());
    if (!source || source.content->empty()) return payload;

    const JsonDocument document(*source.content);
    if (document) {
        document.Root().Get(payload);
    } else {
        ReportDamagedCatalog(sourceName, document.Fault());
    }
    return payload;
}

}  // namespace Tervane
