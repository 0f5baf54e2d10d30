#pragma once
// The companion of a reference station's constants file: the constants of the constituents
// beyond the 102 slots that the station has, read only where every row is summed.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "files/data_directory.h"

namespace tw {

// "REFSTA\" + stem + ".xtc": one line a constituent, its row's name, amplitude (thousandths of
// a foot) and phase lag (tenths of a degree, 0 to 3599).
std::string extraConstituentsFileName(std::string_view stem);

enum class ExtraConstituentsRead : uint8_t {
    NONE,     // the station has no companion file: the slots are all it has
    READ,     // the extra rows' constants are set
    DAMAGED,  // there is one, but it cannot be read or does not hold sound lines
};

// The stems that have a companion in a data directory, from one listing of REFSTA: the runs of
// a request ask it rather than search the directory for every station's file, which for a
// station without one (the lookup ignores case) means reading the whole directory each time.
class CompanionFiles {
  public:
    explicit CompanionFiles(const DataDirectory& data);
    bool listed(std::string_view stem) const;

  private:
    std::set<std::string> stems_;  // upper case
};

// On READ the extra rows of constants are set; otherwise constants is left as it was. With
// listed, a stem it does not list has no companion.
ExtraConstituentsRead loadExtraConstituents(const DataDirectory& data, std::string_view stem,
                                            ReferenceConstants& constants,
                                            const CompanionFiles* listed = nullptr);
// False when the content is not one or more sound lines: a name without a row or given twice,
// an amplitude below 0, a phase outside 0 to 3599, a missing or extra item.
bool parseExtraConstituents(const std::string& content, ReferenceConstants& constants);

}  // namespace tw
