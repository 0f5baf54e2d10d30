// The current station index and the constants files it names: what a row holds, and the first
// fault of a damaged file, named as the user sees it.
#include "stations/current_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/request_failure.h"
#include "engine/current_constants.h"
#include "stations/current_choice.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

// The twenty columns of the index. The rows below give a value or an empty field for each of them,
// so a column added here has to be added to every row in this file as well.
constexpr const char* HEADING =
    "id,name,country_code,latitude,longitude,tz,zone,type,bin,flood_direction,ebb_direction,"
    "mean_flow,constants,reference,slack_before_flood,flood_time,slack_before_ebb,ebb_time,"
    "flood_speed_ratio,ebb_speed_ratio\n";
// Seven empty fields end the row: a reference station has its own mean flow and constants file,
// and leaves the reference, the four time differences and the two speed ratios blank.
constexpr const char* REFERENCE =
    "noaa/NYH1924@6,Hell Gate,US,40.77830,-73.93830,America/New_York,-5,reference,6,53.2,233.2,"
    "-0.393,NYH1924_6,,,,,,,\n";
// The mirror image of the reference row: bin, mean flow and constants are empty, and the last
// seven fields are filled. The name is quoted because it holds a comma, and the empty field after
// 110.0 is the ebb direction.
constexpr const char* SUBORDINATE =
    "noaa/ACT3341,\"Cryders Point, 0.4 Mile NNW of\",US,40.80030,-73.79870,America/New_York,-5,"
    "subordinate,,110.0,,,,noaa/NYH1924@6,-26,-45,-20,-59,0.39,0\n";

TEST(CurrentIndex, ARowHoldsTheStationAndASubordinateItsReferencesConstants) {
    // The subordinate stands before the reference it names, so a reference has to be looked up
    // among all the rows and not just those already read. The catalogue still keeps the order of
    // the file, which the indexes 0 and 1 below rely on.
    const CurrentIndexRead read = parseCurrentIndex(std::string(HEADING) + SUBORDINATE + REFERENCE);
    ASSERT_TRUE(read.catalogue) << read.error;
    ASSERT_EQ(read.catalogue->stations.size(), 2u);
    const CurrentStation& sub = read.catalogue->stations[0];
    EXPECT_EQ(sub.id, "noaa/ACT3341");
    EXPECT_EQ(sub.name, "Cryders Point, 0.4 Mile NNW of");
    EXPECT_FALSE(sub.reference);
    EXPECT_EQ(sub.referenceId, "noaa/NYH1924@6");
    // The subordinate's own constants field is empty, so this stem was taken from the row of
    // noaa/NYH1924@6.
    EXPECT_EQ(sub.constantsStem, "NYH1924_6");
    EXPECT_EQ(sub.differences.slackBeforeFlood, -26);
    EXPECT_EQ(sub.differences.floodTime, -45);
    EXPECT_EQ(sub.differences.slackBeforeEbb, -20);
    EXPECT_EQ(sub.differences.ebbTime, -59);
    EXPECT_EQ(sub.differences.floodSpeedRatio, 0.39);
    // A ratio of 0 is a real value, unlike the empty ratio that the fault cases below refuse.
    EXPECT_EQ(sub.differences.ebbSpeedRatio, 0.0);
    // Differences are compared by size without their sign: of -26, -45, -20 and -59 the largest is
    // 59.
    EXPECT_EQ(sub.differences.largestMinutes(), 59);
    ASSERT_TRUE(sub.floodDirection);
    EXPECT_EQ(*sub.floodDirection, 110.0);
    EXPECT_FALSE(sub.ebbDirection);  // the database does not give it
    // The zone column is in hours and the field in minutes: -5 * 60 = -300.
    EXPECT_EQ(sub.standardOffsetMinutes, -300);
    const CurrentStation& ref = read.catalogue->stations[1];
    EXPECT_TRUE(ref.reference);
    EXPECT_EQ(ref.bin, "6");
    EXPECT_EQ(ref.meanFlow, -0.393);
    EXPECT_EQ(ref.zoneName, "America/New_York");
    // Ids with their source or without, in any case; the bare id of two stations is neither.
    EXPECT_EQ(findCurrentStation(*read.catalogue, "noaa/nyh1924@6"), &ref);
    EXPECT_EQ(findCurrentStation(*read.catalogue, "ACT3341"), &sub);
    // The source before the slash may be left out, but the @6 belongs to the id, so NYH1924 alone
    // finds nothing.
    EXPECT_EQ(findCurrentStation(*read.catalogue, "NYH1924"), nullptr);
}

TEST(CurrentIndex, TheFirstFaultIsNamed) {
    const std::string h = HEADING;
    const std::string ref = REFERENCE;
    // The reference row with one field replaced.
    const auto with = [&](const std::string& from, const std::string& to) {
        // The first occurrence of the text is replaced, so each case picks text that first occurs
        // in the field it means: ",6," skips the 6 of "@6,", and "NYH1924_6" with its underscore
        // skips the id. Text the row lacks makes replace throw std::out_of_range, so a case cannot
        // run undamaged by mistake.
        std::string row = ref;
        row.replace(row.find(from), from.size(), to);
        return h + row;
    };
    // Rows are counted with the heading as row 1, so a fault in the first station is in row 2 and
    // one in a row added after the reference in row 3. The limits are tried from just outside: 360
    // degrees is refused because directions end below it, and 1441 minutes is one more than the
    // 1440 of a day. A subordinate that names itself is refused like one whose reference is
    // absent, since neither leads to constants.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "CURRENTS.csv: no heading"},
        {"id,name\nnoaa/X,X\n", "CURRENTS.csv: no id, type, latitude, longitude and zone columns"},
        {h + ref + ref, "CURRENTS.csv: row 3 repeats the id noaa/NYH1924@6"},
        {with("noaa/NYH1924@6", ""), "CURRENTS.csv: row 2 has no id"},
        {with("Hell Gate", " "), "CURRENTS.csv: row 2 has no name"},
        {with("40.77830", "91.5"), "CURRENTS.csv: row 2 has no valid position"},
        {with("-73.93830", "1e2"), "CURRENTS.csv: row 2 has no valid position"},
        {with(",-5,", ",x,"), "CURRENTS.csv: row 2 has no valid zone"},
        {with(",6,", ",6a,"), "CURRENTS.csv: row 2 has a bin that is not a number"},
        {with("233.2", "360"), "CURRENTS.csv: row 2 has a direction that is not 0 to 360 degrees"},
        {with("53.2", "-1"), "CURRENTS.csv: row 2 has a direction that is not 0 to 360 degrees"},
        {with("reference", "tidal"),
         "CURRENTS.csv: row 2 is neither a reference nor a subordinate station"},
        {with("-0.393", ""), "CURRENTS.csv: row 2 has no valid mean flow"},
        {with("-0.393", "40"), "CURRENTS.csv: row 2 has no valid mean flow"},
        {with("NYH1924_6", "../REFSTA/9414290"), "CURRENTS.csv: row 2 names no constants file"},
        {with("NYH1924_6", ""), "CURRENTS.csv: row 2 names no constants file"},
        {h + SUBORDINATE,
         "CURRENTS.csv: row 2 names the reference noaa/NYH1924@6, which is no station with "
         "constants"},
        {h + ref + "noaa/S,S,US,1,1,UTC,0,subordinate,,,,,,noaa/S,0,0,0,0,1,1\n",
         "CURRENTS.csv: row 3 names the reference noaa/S, which is no station with constants"},
        {h + ref + "noaa/S,S,US,1,1,UTC,0,subordinate,,,,,,,0,0,0,0,1,1\n",
         "CURRENTS.csv: row 3 names no reference station"},
        {h + ref + "noaa/S,S,US,1,1,UTC,0,subordinate,,,,,,noaa/NYH1924@6,0,1441,0,0,1,1\n",
         "CURRENTS.csv: row 3 has a time difference that is not a number of minutes within a day"},
        {h + ref + "noaa/S,S,US,1,1,UTC,0,subordinate,,,,,,noaa/NYH1924@6,0,1.5,0,0,1,1\n",
         "CURRENTS.csv: row 3 has a time difference that is not a number of minutes within a day"},
        {h + ref + "noaa/S,S,US,1,1,UTC,0,subordinate,,,,,,noaa/NYH1924@6,0,0,0,0,-0.5,1\n",
         "CURRENTS.csv: row 3 has a speed ratio that is not 0 to 100"},
        {h + ref + "noaa/S,S,US,1,1,UTC,0,subordinate,,,,,,noaa/NYH1924@6,0,0,0,0,1,\n",
         "CURRENTS.csv: row 3 has a speed ratio that is not 0 to 100"},
    };
    // A fault leaves no catalogue at all, not one without the bad row, and the message is compared
    // whole.
    for (const auto& c : cases) {
        const CurrentIndexRead read = parseCurrentIndex(c.text);
        EXPECT_FALSE(read.catalogue) << c.text;
        EXPECT_EQ(read.error, c.error) << c.text;
    }
    // An unclosed quote is libcsv's fault, named with the file.
    const CurrentIndexRead unclosed = parseCurrentIndex(h + "noaa/X,\"Hell Gate\n");
    EXPECT_FALSE(unclosed.catalogue);
    EXPECT_TRUE(unclosed.error.starts_with("CURRENTS.csv: ")) << unclosed.error;
}

TEST(CurrentIndex, AMissingOrUnreadableIndexIsDamagedData) {
    test::TempDir dir;
    const DataDirectory data(dir.path());
    // Gives the message of the failure, or "loaded" when nothing is thrown, so that a load that
    // wrongly succeeds shows up as a plain text difference. An exception of another type is not
    // caught here and fails the test.
    const auto failure = [&]() -> std::string {
        try {
            loadCurrentCatalogue(data);
        } catch (const RequestFailure& f) {
            EXPECT_EQ(f.kind(), FailureKind::DAMAGED_DATA);
            return f.what();
        }
        return "loaded";
    };
    // The directory is still empty, so this is the missing file.
    EXPECT_EQ(failure(),
              "cannot read the current station index CURRENTS.csv in " + dir.path().string());
    // A directory under the file's name exists but cannot be read as a file, and has to give the
    // same message as a missing one.
    std::filesystem::create_directory(dir.path() / "CURRENTS.csv");
    EXPECT_EQ(failure(),
              "cannot read the current station index CURRENTS.csv in " + dir.path().string());
    // The directory has to go first, or the file of the same name could not be written.
    std::filesystem::remove(dir.path() / "CURRENTS.csv");
    // Now the file can be read but its content is faulty: the subordinate has no reference row.
    // The parser's message comes through unchanged, still as damaged data.
    test::writeFile(dir.path() / "CURRENTS.csv", std::string(HEADING) + SUBORDINATE);
    EXPECT_EQ(failure(),
              "CURRENTS.csv: row 2 names the reference noaa/NYH1924@6, which is no station with "
              "constants");
}

TEST(CurrentConstants, AFileThatIsNotTheConstantsLayoutIsRefused) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.path() / "CURRENTS");
    const DataDirectory data(dir.path());
    // This header line is exactly 10 bytes long with its line end. The damaged cases below cut the
    // text at offset 10, so a change to the numbers here has to keep that length or change the
    // offsets too.
    std::string whole = "265,-480\r\n";
    // One pair for each of 102 slots, all zero but slot 34. The single odd value shows whether the
    // pairs land at the right index: a reader off by one would put 2024 at 33 or 35.
    for (int slot = 1; slot <= 102; ++slot) whole += slot == 34 ? "2024,2808\r\n" : "0,0\r\n";
    // In the fourth case the last five bytes, one "0,0\r\n", give way to "x,0\r\n", so the count
    // of lines is right and just the final pair is no number. In the fifth, 40000 is above 32767,
    // the largest signed 16-bit value.
    const struct {
        std::string content;
        bool readable;
    } cases[] = {
        {whole, true},
        {whole.substr(0, whole.size() / 2), false},  // cut short
        {"", false},
        {"265,-480\r\n" + std::string(whole.begin() + 10, whole.end() - 5) + "x,0\r\n", false},
        {"40000,-480\r\n" + whole.substr(10), false},  // beyond 16 bits
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file and loads the same stem again, so the answer has to
        // follow what is on disk now.
        test::writeFile(dir.path() / "CURRENTS" / "X.xhc", c.content);
        // A fresh object for each case, so values read from the good file cannot pass for those of
        // a later one.
        ReferenceConstants constants;
        EXPECT_EQ(loadCurrentConstants(data, "X", constants), c.readable) << c.content.size();
        if (c.readable) {
            EXPECT_EQ(constants.meanLevel, 265);
            EXPECT_EQ(constants.secondHeaderValue, -480);
            EXPECT_EQ(constants.amplitudeCode[34], 2024);
        }
    }
    // A stem that climbs out of CURRENTS names no file, even where one waits at the end.
    std::filesystem::create_directory(dir.path() / "REFSTA");
    // The content is the good one from above, so the refusal below can come from the stem alone
    // and not from what the file holds.
    test::writeFile(dir.path() / "REFSTA" / "Y.xhc", whole);
    ReferenceConstants constants;
    EXPECT_FALSE(loadCurrentConstants(data, "../REFSTA/Y", constants));
    EXPECT_FALSE(loadCurrentConstants(data, "missing", constants));
    // As with the index, a directory that bears the name of the file counts as unreadable.
    std::filesystem::create_directory(dir.path() / "CURRENTS" / "D.xhc");
    EXPECT_FALSE(loadCurrentConstants(data, "D", constants));
}

}  // namespace
}  // namespace tw
