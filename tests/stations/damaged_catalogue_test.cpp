// A damaged station index or station file on the command line: the fault is named, with its
// file and line, and status 2; never stations that lost their zone, id or datum, nor a station
// made of a record cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/command_runs.h"
#include "support/file_text.h"
#include "support/fixture_data.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> MARINA_TODAY = {
    "--name", "golden gate marina", "--start", "2027-07-15", "--days", "1"};
// Has to equal the row in the fixture byte for byte, line end included, because the tests search
// for it as text. Its eleven fields are the count that the message about a short row compares
// with.
const std::string MARINA_ROW =
    "45,3,Golden Gate Marina,GOLDGATE,37.81667,-122.48333,-8,subordinate,noaa/9414291,"
    "America/Los_Angeles,MLLW\n";

// Replaces the first occurrence and throws when there is none. Without the throw, a changed
// fixture would leave the file undamaged, and the test would fail later with a puzzling difference
// or not test its damage at all.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("fixture lacks " + from);
    return text.replace(at, from.size(), to);
}

// One case: apply damages a fresh copy of the fixture, then command runs on that copy, and error
// is what it must print.
struct Damage {
    const char* what;
    std::function<void(const FixtureData&)> apply;
    std::vector<std::string> command;  // predict's options, or stations' after "stations"
    std::string error;                 // the whole of standard error; DATA stands for the copy
};

// Reads the whole file, passes its text through change and writes the result back in place. It
// works on the copy of one case, so the damage does not reach the next.
void changeFile(const FixtureData& data, const char* file,
                const std::function<std::string(std::string)>& change) {
    const fs::path path = data.path() / file;
    writeFile(path, change(readFile(path)));
}

// Sets up a new copy, damages it, runs the command and compares status and both streams. The trace
// puts the name of the case on each failure, since all cases fail on the same lines here.
void expectNamedFault(const Damage& d) {
    SCOPED_TRACE(d.what);
    FixtureData data("cli");
    d.apply(data);
    // The first word decides which program is run. It is dropped from the arguments, because the
    // stations helper stands for the subcommand itself.
    const bool listing = !d.command.empty() && d.command.front() == "stations";
    const ChildResult r =
        listing ? stations({d.command.begin() + 1, d.command.end()}, data.path().string())
                : predict(d.command, data.path().string());
    // The path of the copy is known just now, so the mark DATA is filled in here, at its first
    // occurrence; 4 is the length of the mark.
    std::string error = d.error;
    if (const size_t at = error.find("DATA"); at != std::string::npos)
        error.replace(at, 4, data.path().string());
    EXPECT_EQ(r.status, 2) << r.out;
    // Nothing may reach standard output, not even a heading, so that a script cannot take half a
    // result for a whole one.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, error);
}

TEST(DamagedCatalogue, AnIndexCutShortLinkedOutOrWithoutAZoneIsNamed) {
    const Damage damages[] = {
        {"cut at the end of a row",
         [](const FixtureData& d) {
             // The whole last row goes with its line end, so what is left is well-formed CSV of
             // ten lines. The loss shows in no line of the index; the message has to name the
             // station that lacks its row.
             changeFile(d, "STATIONS.csv",
                        [](std::string t) { return replaced(t, MARINA_ROW, ""); });
         },
         MARINA_TODAY,
         "tidewatch predict: STATIONS.csv: ends at line 10, without a row for station 45/3 or "
         "any after it (cut short)\n"},
        {"cut at the end of a row, another subregion asked for",
         [](const FixtureData& d) {
             changeFile(d, "STATIONS.csv",
                        [](std::string t) { return replaced(t, MARINA_ROW, ""); });
         },
         {"stations", "--subregion", "45"},
         "tidewatch stations: STATIONS.csv: ends at line 10, without a row for station 45/3 or "
         "any after it (cut short)\n"},
        {"cut in the datum",
         [](const FixtureData& d) {
             // The text ends in "MLLW\n", so three bytes fewer leave "ML": still eleven fields,
             // with a datum that is wrong. The missing line end is what gives the cut away.
             changeFile(d, "STATIONS.csv", [](std::string t) { return t.substr(0, t.size() - 3); });
         },
         MARINA_TODAY,
         "tidewatch predict: STATIONS.csv: line 11 is cut short: it has no line end\n"},
        {"cut in the zone, times in UTC",
         [](const FixtureData& d) {
             // Fifteen bytes fewer leave the row ending in "America/Lo". The run asks for times in
             // UTC, and the fault is still reported although the output would not be in the
             // station's zone.
             changeFile(d, "STATIONS.csv",
                        [](std::string t) { return t.substr(0, t.size() - 15); });
         },
         {"--name", "golden gate marina", "--start", "2027-07-15", "--time", "utc"},
         "tidewatch predict: STATIONS.csv: line 11 is cut short: it has no line end\n"},
        {"cut inside a row",
         [](const FixtureData& d) {
             // The shortened row keeps a line end, so the check for a missing one does not catch
             // it. The count does: 45, 3 and "Golden Ga" are three fields.
             changeFile(d, "STATIONS.csv",
                        [](std::string t) { return replaced(t, MARINA_ROW, "45,3,Golden Ga\n"); });
         },
         MARINA_TODAY,
         "tidewatch predict: STATIONS.csv: line 11 has 3 fields where the heading has 11\n"},
        {"a row without its zone",
         [](const FixtureData& d) {
             // The id is part of the searched text because an earlier row has the same zone, and
             // the first occurrence of the zone alone would damage that row. The comma stays, so
             // the count of fields is still eleven.
             changeFile(d, "STATIONS.csv", [](std::string t) {
                 return replaced(t, "noaa/9414291,America/Los_Angeles,", "noaa/9414291,,");
             });
         },
         MARINA_TODAY, "tidewatch predict: STATIONS.csv: line 11 has no time zone (tz)\n"},
        {"a link out of the data directory",
         [](const FixtureData& d) {
             // The file moves beside the data directory and a link takes its place. The content is
             // unharmed, so the refusal rests on where the link leads.
             fs::rename(d.path() / "STATIONS.csv", d.root() / "STATIONS.csv");
             fs::create_symlink(d.root() / "STATIONS.csv", d.path() / "STATIONS.csv");
         },
         MARINA_TODAY,
         "tidewatch predict: STATIONS.csv in DATA cannot be read: it is a link that leads out of "
         "the data directory\n"},
        {"a link to nowhere",
         [](const FixtureData& d) {
             // The link has another spelling, stations.CSV, so the name has to be found whatever
             // its case, while the message keeps the usual spelling. A link without a target is
             // told apart from an index that is not there.
             fs::remove(d.path() / "STATIONS.csv");
             fs::create_symlink(d.root() / "gone.csv", d.path() / "stations.CSV");
         },
         MARINA_TODAY,
         "tidewatch predict: STATIONS.csv in DATA cannot be read: it is a link that leads "
         "nowhere\n"},
        {"a quote in an unquoted field",
         [](const FixtureData& d) {
             changeFile(d, "STATIONS.csv", [](std::string t) {
                 return replaced(t, "Golden Gate Marina", "Golden \"Gate\" Marina");
             });
         },
         MARINA_TODAY,
         "tidewatch predict: STATIONS.csv: line 11 has a quote inside a field that does not "
         "start with one\n"},
    };
    for (const Damage& d : damages) expectNamedFault(d);
}

TEST(DamagedCatalogue, ARepeatedIdNamesBothLines) {
    const Damage damages[] = {
        {"the same id",
         [](const FixtureData& d) {
             changeFile(d, "STATIONS.csv",
                        [](std::string t) { return replaced(t, "noaa/9414291", "noaa/9414290"); });
         },
         {"--station-id", "noaa/9414290"},
         "tidewatch predict: STATIONS.csv: line 11 repeats the id noaa/9414290 of line 2\n"},
        {"the same id in capitals, a listing",
         [](const FixtureData& d) {
             // Ids are compared without regard to case, so this is a repeat too. The message
             // quotes the id as the later row spells it, and a plain listing reports it although
             // it looks up no id.
             changeFile(d, "STATIONS.csv",
                        [](std::string t) { return replaced(t, "noaa/9414291", "NOAA/9414290"); });
         },
         {"stations"},
         "tidewatch stations: STATIONS.csv: line 11 repeats the id NOAA/9414290 of line 2\n"},
    };
    for (const Damage& d : damages) expectNamedFault(d);
}

TEST(DamagedCatalogue, AnIndexWithAByteOrderMarkIsRead) {
    FixtureData data("cli");
    // The mark is three bytes in front of the heading. If they were kept, they would become part
    // of the first column's name and that column would not be found.
    changeFile(data, "STATIONS.csv", [](std::string t) { return "\xEF\xBB\xBF" + t; });
    const ChildResult r =
        predict({"--station-id", "noaa/9414290", "--start", "2027-07-15"}, data.path().string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Times: local time in America/Los_Angeles\n"), std::string::npos) << r.out;
    // The heading in PDT shows that the zone was read from the index, and the first row that the
    // station's predictions follow as usual.
    EXPECT_NE(r.out.find("\nTimes in PDT (UTC-07:00)\nDate        Time   Type   Height\n"
                         "2027-07-15  04:27  low "),
              std::string::npos)
        << r.out;
}

TEST(DamagedCatalogue, AStationFileCutInARecordOrLinkedOutIsNamed) {
    // Makes a damage that keeps the given share of a file, rounded down to whole bytes: 0.15 of
    // 1,000 bytes keeps 150. The lambdas copy file and share, since they run after cutAt has
    // returned.
    const auto cutAt = [](const char* file, double share) {
        return [file, share](const FixtureData& d) {
            changeFile(d, file, [share](std::string t) {
                return t.substr(0, static_cast<size_t>(static_cast<double>(t.size()) * share));
            });
        };
    };
    // A cut file gets the bare message that it cannot be read, while a link out of the directory
    // adds its reason. The commands list a subregion, take the nearest station and search by name,
    // so each of these ways has to stop at the bad file.
    const Damage damages[] = {
        // Inside the name of station 2.
        {"cut at 15 %",
         cutAt("SUBSTA/SUBREG.44", 0.15),
         {"stations", "--subregion", "44"},
         "tidewatch stations: cannot read the station file SUBSTA/SUBREG.44 in DATA\n"},
        {"cut at 15 %, the nearest station",
         cutAt("SUBSTA/SUBREG.44", 0.15),
         {"--near", "0.1,0.1"},
         "tidewatch predict: cannot read the station file SUBSTA/SUBREG.44 in DATA\n"},
        {"a link out of the data directory",
         [](const FixtureData& d) {
             fs::rename(d.path() / "SUBSTA/SUBREG.44", d.root() / "SUBREG.44");
             fs::create_symlink(d.root() / "SUBREG.44", d.path() / "SUBSTA/SUBREG.44");
         },
         {"--name", "golden gate, fort"},
         "tidewatch predict: cannot read the station file SUBSTA/SUBREG.44 in DATA: it is a link "
         "that leads out of the data directory\n"},
    };
    for (const Damage& d : damages) expectNamedFault(d);
}

}  // namespace
}  // namespace tw::test
