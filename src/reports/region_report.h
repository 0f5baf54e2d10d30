#pragma once
// `regions`: the regions and subregions with their codes, names and station counts.
#include <string>
#include <vector>

#include "stations/region_list.h"

namespace tw {

std::string writeRegionsText(const std::vector<RegionEntry>& regions);
std::string writeRegionsCsv(const std::vector<RegionEntry>& regions);
std::string writeRegionsJson(const std::vector<RegionEntry>& regions);

}  // namespace tw
