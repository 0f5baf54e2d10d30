#pragma once
// Running the commands on the command-line fixture and reading the times they print: ISO 8601
// with their offset.
#include <date/date.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace tw::test {

// Stations in two subregion files with a station index: zones with daylight saving in both
// hemispheres, a half-hour zone, a name with a comma and one with an umlaut, unknown
// differences, a station without an index row and one whose zone does not exist; a datum index
// with Golden Gate's datums, Sydney Cove's and a subordinate's of its own.
inline const std::string CLI_FIXTURE = TIDEWATCH_FIXTURES "/cli";

ChildResult predict(const std::vector<std::string>& options, const std::string& data = CLI_FIXTURE);
ChildResult now(const std::vector<std::string>& options, const std::string& data = CLI_FIXTURE);
ChildResult stations(const std::vector<std::string>& options,
                     const std::string& data = CLI_FIXTURE);
// The bundled data: the fixture holds no current station.
inline const std::string BUNDLED_DATA = TIDEWATCH_SOURCE_DIR "/data";
ChildResult currents(const std::vector<std::string>& options,
                     const std::string& data = BUNDLED_DATA);

struct IsoTime {
    date::sys_time<std::chrono::minutes> instant;
    std::chrono::minutes offset{0};
    std::string date;   // the local date, "2027-07-15"
    std::string clock;  // the local time, "04:24"
};
// "2027-07-15T04:24" or "2027-07-15 04:24"; empty when the text is not one.
std::optional<date::local_time<std::chrono::minutes>> parseLocalMinute(const std::string& text);
// "2027-07-15T04:24-07:00"; empty when the text is not one.
std::optional<IsoTime> parseIsoTime(const std::string& text);

// A calendar's DTSTAMP is the minute it was made, which two runs need not share: the text
// without those lines.
std::string withoutStamps(const std::string& text);

}  // namespace tw::test
