// The station index: which rows it takes, and the first fault of a malformed file, named as the
// user sees it, whatever way the file is read.
#include "stations/station_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/csv_records.h"

namespace tw {
namespace {

constexpr const char* HEADING = "subregion,slot,name,reference,latitude,longitude,id,tz,datum\n";

TEST(StationIndex, RowsAreFoundBySubregionAndSlot) {
    const std::string text =
        std::string(HEADING) +
        "44,7,Antioch,9415064,38.02000,-121.81500,noaa/9415064,"
        "America/Los_Angeles,MLLW\n"
        "\"22\",78,\"Peace Bridge, downstream\",\"T\"\"I\",42.91,-78.91,,UTC,\r\n"
        "11,1,Abidjan,TI0006,5.242,-4.0,ticon/abidjan,Africa/Abidjan,LAT\n";
    const StationIndexRead read = parseStationIndex(text);
    ASSERT_TRUE(read.index) << read.error;
    EXPECT_EQ(read.index->size(), 3u);
    const StationIndexRow* antioch = read.index->find(44, 7);
    ASSERT_NE(antioch, nullptr);
    EXPECT_EQ(antioch->reference, "9415064");
    EXPECT_EQ(antioch->id, "noaa/9415064");
    EXPECT_EQ(antioch->zoneName, "America/Los_Angeles");
    EXPECT_EQ(antioch->datum, "MLLW");
    ASSERT_TRUE(antioch->position);
    EXPECT_EQ(antioch->position->latitude, 38.02);
    EXPECT_EQ(antioch->position->longitude, -121.815);
    const StationIndexRow* bridge = read.index->find(22, 78);
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->reference, "T\"I");
    EXPECT_EQ(bridge->id, "");
    EXPECT_EQ(read.index->find(11, 1)->datum, "LAT");
    EXPECT_EQ(read.index->find(44, 8), nullptr);
    EXPECT_EQ(read.index->find(7, 44), nullptr);

    // Without position columns the rows have none; columns are found by their heading.
    const StationIndexRead bare = parseStationIndex("slot,x,subregion\n3,a,12\n");
    ASSERT_TRUE(bare.index) << bare.error;
    ASSERT_NE(bare.index->find(12, 3), nullptr);
    EXPECT_FALSE(bare.index->find(12, 3)->position);
}

TEST(StationIndex, TheFirstFaultIsNamedWithItsLine) {
    const std::string h = HEADING;
    const std::string row = "44,7,A,R,38.0,-121.8,noaa/1,UTC,MLLW\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "STATIONS.csv: no heading"},
        {"\n\r\n", "STATIONS.csv: no heading"},
        {"subregion,slots\n44,7\n", "STATIONS.csv: no subregion and slot columns"},
        {h + row + "44,x,A,R,1,1,,UTC,\n", "STATIONS.csv: line 3 has no subregion code and slot"},
        {h + row + "44,,A,R,1,1,,UTC,\n", "STATIONS.csv: line 3 has no subregion code and slot"},
        {h + " 44,7,A,R,1,1,,UTC,\n", "STATIONS.csv: line 2 has no subregion code and slot"},
        {h + "+44,7,A,R,1,1,,UTC,\n", "STATIONS.csv: line 2 has no subregion code and slot"},
        {h + "44,7,A,R,91,1,,UTC,\n", "STATIONS.csv: line 2 has no valid position"},
        {h + "44,7,A,R,1,-180.5,,UTC,\n", "STATIONS.csv: line 2 has no valid position"},
        {h + "44,7,A,R,1e1,1,,UTC,\n", "STATIONS.csv: line 2 has no valid position"},
        {h + "44,7,A,R,+1,1,,UTC,\n", "STATIONS.csv: line 2 has no valid position"},
        {h + "44,7,A,R,,1,,UTC,\n", "STATIONS.csv: line 2 has no valid position"},
        {h + "44,7,A,R,nan,1,,UTC,\n", "STATIONS.csv: line 2 has no valid position"},
        // A row cut short, or one with a field too many.
        {h + "44\n", "STATIONS.csv: line 2 has 1 field where the heading has 9"},
        {h + "44,7\n", "STATIONS.csv: line 2 has 2 fields where the heading has 9"},
        {h + row + "45,1,A,R,1,1,noaa/2,UTC,MLLW,x\n",
         "STATIONS.csv: line 3 has 10 fields where the heading has 9"},
        // The zone is what local time is made of: a row without one is damaged.
        {h + row + "45,1,A,R,1,1,noaa/2,,MLLW\n", "STATIONS.csv: line 3 has no time zone (tz)"},
        {h + row + "12,1,A,R,1,1,,UTC,\n" + row,
         "STATIONS.csv: line 4 repeats subregion 44 slot 7 of line 2"},
        {h + row + "044,07,A,R,1,1,,UTC,\n",
         "STATIONS.csv: line 3 repeats subregion 44 slot 7 of line 2"},
        // Ids are one whatever their case, as lookups take them.
        {h + row + "45,1,B,R,1,1,noaa/2,UTC,MLLW\n12,1,C,R,1,1,NOAA/1,UTC,MLLW\n",
         "STATIONS.csv: line 4 repeats the id NOAA/1 of line 2"},
        // Lines, not records: a quoted line end and blank lines are counted.
        {h + "\n44,1,\"A\nB\",R,1,1,,UTC,\r\n\r\n44,2,A,R,91,1,,UTC,\n",
         "STATIONS.csv: line 6 has no valid position"},
        // A reading fault anywhere comes before the faults of rows.
        {h + "44,7,A,R,91,1,,UTC,\n" + row + "1,2,\"open",
         "STATIONS.csv: line 4 has a quote that is never closed"},
        {h + row + "1,2,\"a\nb,R,1,1,,UTC,\n",
         "STATIONS.csv: line 3 has a quote that is never closed"},
        {h + row + "1,2,a\"b,R,1,1,,UTC,\n",
         "STATIONS.csv: line 3 has a quote inside a field that does not start with one"},
        {h + row + "1,2,\"a\"b,R,1,1,,UTC,\n",
         "STATIONS.csv: line 3 has text after the closing quote of a field"},
        {h + "1,2,\"a\nb\",R,1,1,,UTC,\n1,3,\"a\"b,R,1,1,,UTC,\n",
         "STATIONS.csv: line 4 has text after the closing quote of a field"},
        // Cut in its last row, even where the fields are all there.
        {h + "44,7,A,R,91,1,,UTC,\n" + row + "44,8,A,R,38.0,-121.8,noaa/2,UTC,ML",
         "STATIONS.csv: line 4 is cut short: it has no line end"},
        {h + row + "44,8,A,R,38.0,-121.8,\"noaa/2\",UTC,\"MLLW\"",
         "STATIONS.csv: line 3 is cut short: it has no line end"},
        {"subregion,slot", "STATIONS.csv: line 1 is cut short: it has no line end"},
    };
    for (const auto& c : cases) {
        const StationIndexRead read = parseStationIndex(c.text);
        EXPECT_FALSE(read.index) << c.text;
        EXPECT_EQ(read.error, c.error) << c.text;
    }
}

TEST(StationIndex, AByteOrderMarkIsSkipped) {
    const std::string text = "\xEF\xBB\xBF" + std::string(HEADING) +
                             "44,7,A,R,38.0,-121.8,noaa/1,UTC,MLLW\n44,7,A,R,1,1,,UTC,\n";
    const StationIndexRead read = parseStationIndex(text);
    EXPECT_EQ(read.error, "STATIONS.csv: line 3 repeats subregion 44 slot 7 of line 2");
    const StationIndexRead sound = parseStationIndex(text.substr(0, text.rfind("44,7")));
    ASSERT_TRUE(sound.index) << sound.error;
    EXPECT_EQ(sound.index->find(44, 7)->id, "noaa/1");
}

// A row of thousands of fields would take memory out of all proportion to the file.
TEST(StationIndex, ARowLongerThanTheBoundIsAFault) {
    const std::string row = "44,7,A,R,38.0,-121.8,noaa/1,UTC,MLLW\n";
    const std::string commas(STATION_INDEX_ROW_BYTES + 1, ',');
    const std::string longest =
        "44,8,A,R,1,1,,UTC," + std::string(STATION_INDEX_ROW_BYTES - 18, 'M') + "\r\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {HEADING + row + commas + "\n", "STATIONS.csv: line 3 is longer than 4096 bytes"},
        {HEADING + row + "\"" + commas + "\"\n", "STATIONS.csv: line 3 is longer than 4096 bytes"},
        {HEADING + row + "\"a\"b" + commas,
         "STATIONS.csv: line 3 has text after the closing "
         "quote of a field"},
        {HEADING + row + "1,\"" + std::string(5000, '\n') + "\",3\n",
         "STATIONS.csv: line 3 is longer than 4096 bytes"},
        {HEADING + row + longest + "44,9,A,R,1,1,,UTC," + std::string(5000, 'M') + "\n",
         "STATIONS.csv: line 4 is longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        const StationIndexRead read = parseStationIndex(c.text);
        EXPECT_FALSE(read.index) << c.text.substr(0, 80);
        EXPECT_EQ(read.error, c.error) << c.text.substr(0, 80);
    }
    // A row of just the bound is read.
    const StationIndexRead read = parseStationIndex(HEADING + row + longest);
    ASSERT_TRUE(read.index) << read.error;
    EXPECT_EQ(read.index->find(44, 8)->datum.size(), STATION_INDEX_ROW_BYTES - 18);
}

// Rows of other subregions are checked as closely as the ones kept.
TEST(StationIndex, RowsNotKeptAreCheckedAsTheKeptOnes) {
    const char* positions[] = {"0",
                               "-0",
                               "89.99999999999999999999",
                               "90",
                               "90.0",
                               "90.00001",
                               "-90",
                               "9e1",
                               "1.",
                               ".5",
                               "-",
                               "--1",
                               "1.2.3",
                               "1,5",
                               "0x1",
                               "inf",
                               "nan",
                               "",
                               "00000000000000000089.5",
                               "180",
                               "-180.0",
                               "180.5",
                               "179.99999999999999999",
                               " 1"};
    for (const char* latitude : positions) {
        for (const char* longitude : {"1.5", "-180", "181", "-179.9999"}) {
            const std::string text = std::string("subregion,slot,latitude,longitude\n") + "12,1," +
                                     latitude + "," + longitude + "\n44,7,1,1\n";
            const StationIndexRead all = parseStationIndex(text);
            const StationIndexRead other = parseStationIndex(text, 44);
            EXPECT_EQ(other.error, all.error) << latitude << " " << longitude;
            EXPECT_EQ(other.index.has_value(), all.index.has_value());
            if (other.index) {
                EXPECT_EQ(other.index->size(), 1u);
                EXPECT_NE(other.index->find(44, 7), nullptr);
                EXPECT_EQ(other.index->find(12, 1), nullptr);
            }
        }
    }
}

// The quick reading of plain files against libcsv's, field for field and line for line, on
// texts made of the characters that matter: every record it takes must be libcsv's.
TEST(CsvRecords, PlainSplittingReadsWhatLibcsvReads) {
    const std::string alphabet = "a,\"\n\r ";
    std::mt19937 random(14);
    size_t plain = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const size_t length = random() % 24;
        for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        // Bounds about as long as the records, to meet them on both sides.
        const size_t bound = 2 + random() % 28;
        const CsvReadResult csv = readCsvRecords(text, bound);
        std::vector<CsvRecord> records;
        std::vector<size_t> lines;
        std::deque<std::string> held;
        const bool split = splitPlainCsv(
            text, held,
            [&](const CsvFields& fields, size_t line) {
                records.emplace_back(fields.begin(), fields.end());
                lines.push_back(line);
            },
            bound);
        if (!split) {
            EXPECT_NE(csv.error, "") << text;
            continue;
        }
        ++plain;
        EXPECT_EQ(csv.error, "") << text;
        EXPECT_EQ(records, csv.records) << text;
        EXPECT_EQ(lines, csv.lines) << text;
    }
    // Most of them are plain.
    EXPECT_GT(plain, 5000u);
}

}  // namespace
}  // namespace tw
