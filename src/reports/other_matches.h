#pragma once
// The other stations a name matched beside the one it chose, said in the text's head and on
// standard error, so that a user who meant another sees which.
#include <string>
#include <vector>

#include "stations/station_choice.h"

namespace tw {

// What of the station a name matched, where that was not its name ("Matched: place
// Edinburgh\n"), and "Also matching: Devonport (14/7, GB, place Plymouth), ...\n"; empty
// without a name or others.
std::string nameMatchHead(const std::optional<StationMatch>& match,
                          const std::vector<OtherMatch>& others);

// The notice of the station a name chose and the others it matched, a line and one a station
// after it; empty unless a name chose one station and matched others.
std::vector<std::string> otherMatchesNotice(const StationChoice& choice,
                                            const std::vector<ChosenStation>& chosen);

}  // namespace tw
