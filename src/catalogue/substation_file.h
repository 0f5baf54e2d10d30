#pragma once
// Reading a subregion's station file into the SubstationTable.
#include <string>
#include <string_view>

#include "common/substation_record.h"
#include "files/data_directory.h"

namespace tw {

// "SUBSTA\SUBREG." + code.
std::string subregionFileName(std::string_view subregionCode);

// Empties every slot, then reads the file. False when it is missing, cannot be read or ends
// inside a record, even in its first line (the caller shows the station-file screen).
bool loadSubregionFile(const DataDirectory& data, std::string_view fileName,
                       SubstationTable& table);

}  // namespace tw
