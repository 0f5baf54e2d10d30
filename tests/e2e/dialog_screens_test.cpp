// The dialog screen by screen, in the headless mode on the dialog fixture data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/dialog_support.h"

namespace tw::test {
namespace {

// ENTER at the title, a start date, three days and feet: the region screen follows.
const std::string START = "\n7,15,2027\n3\nf";
// Region 3, subregion 2: twenty stations, for paging.
const std::string GULF = START + "n3\n2\n";

const char* const REGION_SCREEN = R"(

         You have five major regions to choose from:

       (1) Europe and West Cost of Africa (incl Mediterranean)
       (2) East Coast, North America (Exc. Florida)
       (3) Florida, Caribbean, East Coast of South America
       (4) West Coast, North and South America (incl coastal Isl. and Hawaii)
       (5) Central and Western Pacific and Indian Ocean

         The last prediction was in Region ( 4 ).
         Is this the one to use? (y/n)
)";

const char* const SELECTION_AFTER_YES_YES = R"(

         You have five major regions to choose from:

       (1) Europe and West Cost of Africa (incl Mediterranean)
       (2) East Coast, North America (Exc. Florida)
       (3) Florida, Caribbean, East Coast of South America
       (4) West Coast, North and South America (incl coastal Isl. and Hawaii)
       (5) Central and Western Pacific and Indian Ocean

         The last prediction was in Region ( 4 ).
         Is this the one to use? (y/n)

         Specifically, (4) San Francisco Bay
         Is this still valid? (y/n)

  How do you want to select the station?

       (1) The station last used: Alameda
       (2) From a listing
       (3) Find a station in the vicinity

         Your choice?
)";

const char* const GULF_PAGE_0 = R"(
                           Table of Substations

  ID #       Substation                 Reference Station   Lat.     Long.
_______________________________________________________________________________
    1    Mobile Point                           sfgate     +30:  7   -88: 11
    2    Dauphin Island                         sfgate     +30: 14   -89: 22
    3    Pascagoula                             sfgate     +30: 21   -89: 33
    4    Biloxi                                 sfgate     +29: 28   -90: 44
    5    Gulfport                               sfgate     +29: 35   -90: 55
    6    Bay St. Louis                          sfgate     +29: 42   -91:  6
    7    Pass Christian                         sfgate     +29: 49   -91: 17
    8    Grand Isle                             sfgate     +28: 56   -92: 28
    9    Port Fourchon                          sfgate     +28:  3   -92: 39
   10    Eugene Island                          sfgate     +28: 10   -93: 50
   11    Cameron                                sfgate     +28: 17   -93:  1
   12    Sabine Pass                            sfgate     +27: 24   -94: 12
   13    Galveston                              sfgate     +27: 31   -94: 23
   14    Freeport                               sfgate     +27: 38   -95: 34
   15    Port O'Connor                          sfgate     +27: 45   -95: 45
   16    Rockport                               sfgate     +26: 52   -96: 56
   17    Port Aransas                           sfgate     +26: 59   -96:  7
   18    Corpus Christi                         sfgate     +26:  6   -97: 18

         Use PgUp/PgDn keys to scroll, press <S> to select,<X> to exit.
)";

const char* const GULF_PAGE_1 = R"(
                           Table of Substations

  ID #       Substation                 Reference Station   Lat.     Long.
_______________________________________________________________________________
   19    Port Mansfield                         nowhere    +26: 13   -97: 29
   20    Port Isabel                            sfgate     +25: 20   -98: 40

                     ********* End of list *********















         Use PgUp/PgDn keys to scroll, press <S> to select,<X> to exit.
)";

const char* const BAY_PAGE_0 = R"(
                           Table of Substations

  ID #       Substation                 Reference Station   Lat.     Long.
_______________________________________________________________________________
    1    Golden Gate                            sfgate     +37: 48  -122: 28
    2    Alameda                                sfgate     +37: 46  -122: 18
    3    Richmond                               sfgate     +37: 55  -122: 24
    4    Point Reyes                            sfgate     +38:  0  -122: 58
    5    Date Line East                         sfgate      +0:  0  -179: 54
    6    Date Line West                         sfgate      +0:  0  +179: 54
    7    Pier "7" North                         sfgate     +37: 48  -122: 23

                     ********* End of list *********










         Use PgUp/PgDn keys to scroll, press <S> to select,<X> to exit.
)";

const char* const BAY_END_ONLY = R"(
                           Table of Substations

  ID #       Substation                 Reference Station   Lat.     Long.
_______________________________________________________________________________

                     ********* End of list *********

















         Use PgUp/PgDn keys to scroll, press <S> to select,<X> to exit.
)";

const char* const ALAMEDA_SHEET = R"(

                   Selected Station: Alameda

         Latitude:     +37 Deg 46 min     Longitude:   -122 Deg 18 min

         Reference Station:   sfgate

         Time diff. hi water:  +0 Hrs +30 min
         Time diff. lo water:  -1 Hrs +20 min

         Difference hi water:  *1.05   +0.3 ft
         Difference lo water:  *0.95   -0.2 ft

         Time Zone:            -8


         Do you want to continue with this station? (y/n):
         (Press <X> to exit)
)";

const char* const REPEAT_RUN_QUESTION = R"(



              Do you want to do a repeat run? (y/n)
)";

using DialogScreens = DialogTest;

TEST_F(DialogScreens, RegionScreenOffersTheRememberedRegionAsAPlainNumber) {
    DialogRun r = run(START);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(sameScreen(r.rows, REGION_SCREEN));
}

TEST_F(DialogScreens, SubregionMenusOfRegionsWithNineAndWithFiveNames) {
    struct Case {
        const char* region;
        const char* screen;
    };
    const Case cases[] = {
        {"4", R"(


       These are the various subregions:


           (1) Chile
           (2) Peru to Mexico
           (3) California Coast incl Coastal Islands
           (4) San Francisco Bay
           (5) Oregon & Washington
           (6) British Columbia
           (7) Alaska north to P W Sound
           (8) Alaska from P W Sound
           (9) Hawaii

     Your Choice?
)"},
        {"3", R"(


       These are the various subregions:


           (1) Florida
           (2) Gulf Coast (Alabama - Texas)
           (3) Mexico to Venezuela
           (4) Caribbean Islands
           (5) East Coast, South America





     Your Choice?
)"},
        // Answers that are no region look up no names.
        {"7", R"(


       These are the various subregions:












     Your Choice?
)"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(sameScreen(run(START + "n" + c.region + "\n").rows, c.screen)) << c.region;
}

TEST_F(DialogScreens, TypedRegionAnswerStaysOnItsRow) {
    EXPECT_TRUE(sameScreen(run(START + "n34").rows, std::string(REGION_SCREEN) + R"(
               Your Choice? 34
)"));
}

TEST_F(DialogScreens, SelectionMenuFollowsOnTheSameScreenAfterYesYes) {
    EXPECT_TRUE(sameScreen(run(START + "yy").rows, SELECTION_AFTER_YES_YES));
}

TEST_F(DialogScreens, YesThenNoAsksTheSubregionOfTheRememberedRegion) {
    // The menu then follows the subregion answer on the same screen.
    EXPECT_TRUE(sameScreen(run(START + "yn4\n").rows, R"(


       These are the various subregions:


           (1) Chile
           (2) Peru to Mexico
           (3) California Coast incl Coastal Islands
           (4) San Francisco Bay
           (5) Oregon & Washington
           (6) British Columbia
           (7) Alaska north to P W Sound
           (8) Alaska from P W Sound
           (9) Hawaii

     Your Choice? 4

  How do you want to select the station?

       (1) The station last used: Alameda
       (2) From a listing
       (3) Find a station in the vicinity

         Your choice?
)"));
}

TEST_F(DialogScreens, KeysTheQuestionsDoNotTakeAreIgnored) {
    // x and q at the units, Y and N at both y/n questions, 0, 4 and letters at the menu.
    const std::string keys =
        "\n7,15,2027\n3\nxq1F"
        "YNy"
        "YNy"
        "049ab";
    DialogRun r = run(keys);
    EXPECT_TRUE(sameScreen(r.rows, SELECTION_AFTER_YES_YES));
}

TEST_F(DialogScreens, StartDateIsAskedAgainWithAMessageUnderThePrompt) {
    struct Case {
        const char* answer;
        const char* message;
    };
    const Case cases[] = {
        {"7,15,27", "PLEASE ENTER THE FOUR-DIGIT YEAR!"},
        {"2,30,2028", "PLEASE ENTER A VALID DATE!"},
        {"2,29,2027", "PLEASE ENTER A VALID DATE!"},
        {"13,1,2027", "PLEASE ENTER A VALID DATE!"},
        {"0,1,2027", "PLEASE ENTER A VALID DATE!"},
        {"7,32,2027", "PLEASE ENTER A VALID DATE!"},
        {"7,15,1900", "PLEASE ENTER A VALID DATE!"},
        {"7,15,2100", "PLEASE ENTER A VALID DATE!"},
        {"7,15,abcd", "PLEASE ENTER A VALID DATE!"},
    };
    for (const Case& c : cases) {
        const std::string expected = std::string(R"(


         Enter the start date for the prediction (mm,dd,yyyy):
                    )") + c.message + "\n";
        EXPECT_TRUE(sameScreen(run(std::string("\n") + c.answer + "\n").rows, expected))
            << c.answer;
    }
}

TEST_F(DialogScreens, UnreadableAnswersAreRedoneFromStart) {
    EXPECT_TRUE(sameScreen(run("\n7,15\n").rows, R"(


         Enter the start date for the prediction (mm,dd,yyyy): 7,15
Redo from start
Enter the start date for the prediction (mm,dd,yyyy):
)"));
    EXPECT_TRUE(sameScreen(run("\n7,15,2027\nthree\n").rows, R"(


         Enter the start date for the prediction (mm,dd,yyyy): 7,15,2027
          For how many days?       (Not more than 31) three
Redo from start
      (Not more than 31)
)"));
}

TEST_F(DialogScreens, AnAcceptedDateLeavesNothingOfTheRefusedOnesBelowIt) {
    EXPECT_TRUE(sameScreen(run("\n7,15\n7,15,27\n7,15,2027\n3\n").rows, R"(


         Enter the start date for the prediction (mm,dd,yyyy): 7,15,2027
          For how many days?       (Not more than 31) 3

         Do you want the display in feet (press <f>)
                            or in meters (press <m>)?
)"));
}

TEST_F(DialogScreens, NumberOfDaysOutsideTheTablesIsAskedAgainOnItsRow) {
    const char* const asked = R"(


         Enter the start date for the prediction (mm,dd,yyyy): 7,15,2027
          For how many days?       (Not more than 31)
)";
    for (const char* days : {"0", "32", "-3"})
        EXPECT_TRUE(sameScreen(run(std::string("\n7,15,2027\n") + days + "\n").rows, asked))
            << days;
    EXPECT_TRUE(sameScreen(run("\n7,15,2027\n32\n31\n").rows, R"(


         Enter the start date for the prediction (mm,dd,yyyy): 7,15,2027
          For how many days?       (Not more than 31) 31

         Do you want the display in feet (press <f>)
                            or in meters (press <m>)?
)"));
}

TEST_F(DialogScreens, StationListPagesAndTheEndOfTheList) {
    struct Case {
        std::string keys;
        const char* screen;
    };
    const Case cases[] = {
        {GULF + "2", GULF_PAGE_0},
        {GULF + "2{PgDn}", GULF_PAGE_1},
        {GULF + "2{PgDn}{PgDn}{PgDn}", GULF_PAGE_1},  // the end reached: PgDn does nothing
        {GULF + "2{PgDn}{PgUp}", GULF_PAGE_0},
        {GULF + "2{PgUp}{PgUp}", GULF_PAGE_0},           // nothing before the first page
        {GULF + "2{Left}{Right}{Esc}qz7", GULF_PAGE_0},  // other keys do nothing
        {START + "yy2", BAY_PAGE_0},
        {START + "yy2{PgDn}", BAY_PAGE_0},
        // PgUp on the first page clears the end mark: PgDn then shows the end line alone.
        {START + "yy2{PgUp}{PgDn}", BAY_END_ONLY},
    };
    for (const Case& c : cases) EXPECT_TRUE(sameScreen(run(c.keys).rows, c.screen)) << c.keys;
}

TEST_F(DialogScreens, StationListSelectionTakesOnlyListedIds) {
    // Empty, 0, beyond the list end, not a number: asked again on row 25 each time.
    DialogRun asking = run(GULF + "2S\n0\n21\nabc\n");
    std::string expected =
        std::string(GULF_PAGE_0) + "           Enter the ID # of your selection:\n";
    EXPECT_TRUE(sameScreen(asking.rows, expected));
    DialogRun chosen = run(GULF + "2s\n0\n21\n13\n");
    EXPECT_EQ(chosen.rows[1], "                   Selected Station: Galveston");
    EXPECT_EQ(historyFile(), "\"3\",\"2\",\"Galveston\",13\r\n");
}

TEST_F(DialogScreens, VicinitySearchInBothBoxesAndAcrossTheDateLine) {
    struct Case {
        const char* latitude;
        const char* longitude;
        const char* screen;
    };
    const Case cases[] = {
        {"37.46", "-122.18", R"(


         Observe the special input format for Latitude & Longitude.

         Enter your present position:
                             Latitude    (+/-dd.mm): 37.46
                             Longitude  (+/-ddd.mm): -122.18

    1    Golden Gate                   +37 Deg  48 min   -122 Deg  28 min
    2    Alameda                       +37 Deg  46 min   -122 Deg  18 min
    3    Richmond                      +37 Deg  55 min   -122 Deg  24 min
    7    Pier "7" North                +37 Deg  48 min   -122 Deg  23 min

  The stations listed are within appr. 30 miles.

       Enter the ID # of your selection:
)"},
        // Nothing within half a degree: the larger box finds Point Reyes too.
        {"38.40", "-123", R"(


         Observe the special input format for Latitude & Longitude.

         Enter your present position:
                             Latitude    (+/-dd.mm): 38.40
                             Longitude  (+/-ddd.mm): -123

    1    Golden Gate                   +37 Deg  48 min   -122 Deg  28 min
    2    Alameda                       +37 Deg  46 min   -122 Deg  18 min
    3    Richmond                      +37 Deg  55 min   -122 Deg  24 min
    4    Point Reyes                   +38 Deg   0 min   -122 Deg  58 min
    7    Pier "7" North                +37 Deg  48 min   -122 Deg  23 min

       The stations listed are within appr. 60 miles.

       Enter the ID # of your selection:
)"},
        {"0", "179.48", R"(


         Observe the special input format for Latitude & Longitude.

         Enter your present position:
                             Latitude    (+/-dd.mm): 0
                             Longitude  (+/-ddd.mm): 179.48

    5    Date Line East                 +0 Deg   0 min   -179 Deg  54 min
    6    Date Line West                 +0 Deg   0 min   +179 Deg  54 min

  The stations listed are within appr. 30 miles.

       Enter the ID # of your selection:
)"},
        {"0", "-179.48", R"(


         Observe the special input format for Latitude & Longitude.

         Enter your present position:
                             Latitude    (+/-dd.mm): 0
                             Longitude  (+/-ddd.mm): -179.48

    5    Date Line East                 +0 Deg   0 min   -179 Deg  54 min
    6    Date Line West                 +0 Deg   0 min   +179 Deg  54 min

  The stations listed are within appr. 30 miles.

       Enter the ID # of your selection:
)"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(
            sameScreen(run(START + "yy3" + c.latitude + "\n" + c.longitude + "\n").rows, c.screen))
            << c.latitude << " " << c.longitude;
}

TEST_F(DialogScreens, VicinitySearchWithNothingNearLeadsToTheList) {
    EXPECT_TRUE(sameScreen(run(START + "yy30\n0\n").rows, R"(


         Observe the special input format for Latitude & Longitude.

         Enter your present position:
                             Latitude    (+/-dd.mm): 0
                             Longitude  (+/-ddd.mm): 0

         No stations found within appr. 60 miles.
         Press <ENTER> for a listing of possible stations
)"));
    EXPECT_TRUE(sameScreen(run(START + "yy30\n0\nanything\n").rows, BAY_PAGE_0));
}

TEST_F(DialogScreens, VicinityPromptsAskAgainForWhatTheyCannotTake) {
    // A latitude beyond the pole, a longitude beyond 180, then an ID it did not list.
    DialogRun r = run(START + "yy391\n37.46\n181\n-122.18\n4\n");
    EXPECT_EQ(r.rows[5], "                             Latitude    (+/-dd.mm): 37.46");
    EXPECT_EQ(r.rows[6], "                             Longitude  (+/-ddd.mm): -122.18");
    EXPECT_EQ(r.rows[15], "       Enter the ID # of your selection:");
    DialogRun chosen = run(START + "yy337.46\n-122.18\n4\n0\n1\n");
    EXPECT_EQ(chosen.rows[1], "                   Selected Station: Golden Gate");
    EXPECT_EQ(historyFile(), "\"4\",\"4\",\"Golden Gate\",1\r\n");
}

TEST_F(DialogScreens, StationSheetsWithAndWithoutDashes) {
    struct Case {
        std::string keys;
        const char* screen;
    };
    const Case cases[] = {
        {START + "yy1", ALAMEDA_SHEET},
        // Unknown differences and note 2, whose text holds a quoted comma.
        {START + "yy2s3\n", R"(

                   Selected Station: Richmond

         Latitude:     +37 Deg 55 min     Longitude:   -122 Deg 24 min

         Reference Station:   sfgate

         Time diff. hi water:  --     --
         Time diff. lo water:  +0 Hrs -20 min

         Difference hi water:  -----  -----
         Difference lo water:  -----  -----

         Time Zone:            -8

   Strong currents, take care near the Richmond bridge.

         Dashes indicate unreliable, unknown or inapplicable data.


         Do you want to continue with this station? (y/n):
         (Press <X> to exit)
)"},
        // Metres; note 9 lies beyond the three notes of the file and shows nothing.
        {"\n7,15,2027\n3\nMyy2s4\n", R"(

                   Selected Station: Point Reyes

         Latitude:     +38 Deg  0 min     Longitude:   -122 Deg 58 min

         Reference Station:   sfgate

         Time diff. hi water:  -2 Hrs  +5 min
         Time diff. lo water:  +0 Hrs  +0 min

         Difference hi water:  *0.90   +0.3 mtr
         Difference lo water:  *0.90   +0.0 mtr

         Time Zone:            -8


         Do you want to continue with this station? (y/n):
         (Press <X> to exit)
)"},
        // A time zone in hundredths of an hour; Y and N are no answer here.
        {GULF + "2s3\nYN", R"(

                   Selected Station: Pascagoula

         Latitude:     +30 Deg 21 min     Longitude:    -89 Deg 33 min

         Reference Station:   sfgate

         Time diff. hi water:  +0 Hrs +15 min
         Time diff. lo water:  +0 Hrs +25 min

         Difference hi water:  *1.00   +0.5 ft
         Difference lo water:  *1.00   +0.0 ft

         Time Zone:             5.5


         Do you want to continue with this station? (y/n):
         (Press <X> to exit)
)"},
    };
    for (const Case& c : cases) EXPECT_TRUE(sameScreen(run(c.keys).rows, c.screen)) << c.keys;
}

TEST_F(DialogScreens, NoAtTheSheetShowsTheMenuOnAClearedScreen) {
    EXPECT_TRUE(sameScreen(run(START + "yy1n").rows, R"(

  How do you want to select the station?

       (1) The station last used: Alameda
       (2) From a listing
       (3) Find a station in the vicinity

         Your choice?
)"));
    // The file is read again: the list follows the second choice.
    EXPECT_TRUE(sameScreen(run(START + "yy1n2").rows, BAY_PAGE_0));
}

TEST_F(DialogScreens, ExitFromTheListOrTheSheetAsksForARepeatRun) {
    for (const std::string& keys : {GULF + "2x", GULF + "2X", START + "yy1x", START + "yy1X"}) {
        DialogRun r = run(keys);
        EXPECT_TRUE(sameScreen(r.rows, REPEAT_RUN_QUESTION)) << keys;
    }
    // n ends the program: the y after it would otherwise start the next run.
    DialogRun ended = run(START + "yy1xYNny");
    EXPECT_EQ(ended.status, 0);
    EXPECT_TRUE(sameScreen(ended.rows, REPEAT_RUN_QUESTION));
}

TEST_F(DialogScreens, PredictionReturnsToTheRepeatRunQuestion) {
    // x leaves the table screen.
    EXPECT_TRUE(sameScreen(run(START + "yy1yx").rows, REPEAT_RUN_QUESTION));
}

TEST_F(DialogScreens, RepeatRunKeepsRegionSubregionAndStation) {
    const std::string first = GULF + "2s13\nx";
    DialogRun r = run(first + "y7,16,2027\n2\nfyy");
    EXPECT_TRUE(sameScreen(r.rows, R"(

         You have five major regions to choose from:

       (1) Europe and West Cost of Africa (incl Mediterranean)
       (2) East Coast, North America (Exc. Florida)
       (3) Florida, Caribbean, East Coast of South America
       (4) West Coast, North and South America (incl coastal Isl. and Hawaii)
       (5) Central and Western Pacific and Indian Ocean

         The last prediction was in Region ( 3 ).
         Is this the one to use? (y/n)

         Specifically, (2) Gulf Coast (Alabama - Texas)
         Is this still valid? (y/n)

  How do you want to select the station?

       (1) The station last used: Galveston
       (2) From a listing
       (3) Find a station in the vicinity

         Your choice?
)"));
    EXPECT_EQ(run(first + "y7,16,2027\n2\nfyy1").rows[1],
              "                   Selected Station: Galveston");
}

TEST_F(DialogScreens, FebruaryIsDecidedAnewForEveryRun) {
    DialogRun r = run("\n2,29,2028\n3\nfyy1xy2,29,2027\n");
    EXPECT_TRUE(sameScreen(r.rows, R"(


         Enter the start date for the prediction (mm,dd,yyyy):
                    PLEASE ENTER A VALID DATE!
)"));
}

}  // namespace
}  // namespace tw::test
