#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/stage_catalog.h"

namespace Tervane {

/// One location of the menu: a rally, with its stages in catalog order.
struct LocationGroup {
    std::string key;
    std::string rallyName;    ///< as its first stage writes it
    std::string countryCode;  ///< whose flag is shown
    std::string titleEn;
    std::string titleRu;
    std::string countryEn;
    std::string countryRu;
    std::string surface;
    std::string descEn;
    std::string descRu;
    std::vector<StageCatalogEntry> stages;
    float minLenKm = 0.0f;  ///< km, its shortest stage
    float maxLenKm = 0.0f;  ///< km, its longest stage

    // In the current language.
    std::string_view Title() const;
    std::string_view Country() const;
    std::string_view Description() const;
};

/// A location without stages: one of the rallies the game knows by name, else a generic one.
LocationGroup CreateLocationMetadata(std::string_view rallyName, std::string_view surfaceHint);

/// Groups stages by rally name, ignoring letter case, in order of first appearance.
std::vector<LocationGroup> BuildLocationGroups(std::span<const StageCatalogEntry> stages);

}  // namespace Tervane
