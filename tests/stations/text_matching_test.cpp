// Typed names and positions as the commands read them.
#include <gtest/gtest.h>

#include <cmath>

#include "stations/geo_position.h"
#include "stations/name_folding.h"

namespace tw {
namespace {

TEST(NameFolding, TypedTextMeetsCodePage437NamesWithoutCaseOrAccents) {
    // 0x94 is ö, 0x8F Å, 0x81 ü, 0xE1 ß in code page 437.
    const std::string eckernfoerde = "Eckernf\x94rde";
    for (const char* typed : {"eckernforde", "Eckernförde", "ECKERNFÖRDE", "eckernFÖRde"})
        EXPECT_EQ(foldedTypedText(typed), foldedStationName(eckernfoerde)) << typed;
    EXPECT_EQ(foldedStationName("\x8Flesund"), "alesund");
    EXPECT_EQ(foldedStationName("Gl\x81"
                                "ckstadt"),
              "gluckstadt");
    EXPECT_EQ(foldedStationName("Stra\xE1"
                                "e"),
              "strasse");
    EXPECT_EQ(foldedTypedText("Straße"), "strasse");
    EXPECT_EQ(foldedTypedText("Ærøskøbing"), "aeroskobing");
}

TEST(NameFolding, BlanksAreOneAndBytesThatAreNotUtf8AreLatin1) {
    EXPECT_EQ(foldedTypedText("  Key   West "), "key west");
    EXPECT_EQ(foldedTypedText("Eckernf\xF6rde"), "eckernforde");  // Latin-1 ö typed
    EXPECT_EQ(foldedTypedText("\xC3"), "a");                      // a lone lead byte: Ã
    EXPECT_EQ(foldedTypedText("Tromsø"), foldedTypedText("TROMSØ"));
    EXPECT_EQ(foldedTypedText("Ωmega"), "Ωmega");  // outside Latin-1: kept as typed
}

// macOS sends letters with accents as a letter and a combining mark.
TEST(NameFolding, DecomposedAccentsAreTheLettersTheyMake) {
    const struct {
        const char* typed;
        const char* cp437Name;
    } cases[] = {
        {"Ny-A\u030Alesund", "Ny-\x8Flesund"},
        {"ny-a\u030alesund", "Ny-\x8Flesund"},
        {"Eckernfo\u0308rde", "Eckernf\x94rde"},
        {"ECKERNFO\u0308RDE", "Eckernf\x94rde"},
        {"Gijo\u0301n", "Gij\xA2n"},
        {"Sa\u0303o Tome\u0301", "S\x83o Tom\x82"},  // two marks a name; 0x83 is â
        {"e\u0301 \u0300e", "\x82 e"},               // a mark after a blank leaves the blank
        {"o\u0308\u0301", "\x94"},                   // marks stacked on one letter
    };
    for (const auto& c : cases)
        EXPECT_EQ(foldedTypedText(c.typed), foldedStationName(c.cp437Name)) << c.typed;
    EXPECT_EQ(foldedTypedText("Ny-A\u030Alesund"), "ny-alesund");
}

TEST(GeoPosition, ReadsSignedDegreesOrHemisphereLetters) {
    struct Case {
        const char* text;
        bool ok;
        double latitude, longitude;
    } cases[] = {
        {"37.81,-122.47", true, 37.81, -122.47},
        {"37.81N,122.47W", true, 37.81, -122.47},
        {"37.81 n , 122.47 w", true, 37.81, -122.47},
        {"33.86S,151.2E", true, -33.86, 151.2},
        {"-90,180", true, -90, 180},
        {"0,0", true, 0, 0},
        {"37.81", false, 0, 0},
        {"37.81,-122.47,3", false, 0, 0},
        {"91,0", false, 0, 0},
        {"0,180.5", false, 0, 0},
        {"-37.81S,122W", false, 0, 0},  // a sign and a letter
        {"37.81E,122.47N", false, 0, 0},
        {"+37,122", false, 0, 0},
        {"37°48',122", false, 0, 0},
        {"1e1,2", false, 0, 0},
        {"nan,0", false, 0, 0},
        {",", false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<GeoPosition> p = parsePosition(c.text);
        ASSERT_EQ(p.has_value(), c.ok) << c.text;
        if (!p) continue;
        EXPECT_DOUBLE_EQ(p->latitude, c.latitude) << c.text;
        EXPECT_DOUBLE_EQ(p->longitude, c.longitude) << c.text;
    }
}

TEST(GeoPosition, DistancesOnTheSphere) {
    // A minute of latitude is a nautical mile, near enough on the mean sphere.
    EXPECT_NEAR(distanceKm({10.0, 20.0}, {10.0 + 1.0 / 60, 20.0}) / KM_PER_NAUTICAL_MILE, 1.0,
                0.001);
    // San Francisco to Sydney, about 11,940 km on the sphere.
    EXPECT_NEAR(distanceKm({37.8063, -122.4659}, {-33.8547, 151.2258}), 11940, 15);
    // Across the date line the short way round.
    EXPECT_NEAR(distanceKm({0, 179.5}, {0, -179.5}), 111.2, 0.1);
    EXPECT_DOUBLE_EQ(distanceKm({45, 45}, {45, 45}), 0.0);
    EXPECT_EQ(positionText({-33.8547, 151.2258}), "33.8547 S, 151.2258 E");
}

}  // namespace
}  // namespace tw
