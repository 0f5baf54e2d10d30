#pragma once
// Positions in decimal degrees, as typed on the command line, and distances between them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

struct GeoPosition {
    double latitude = 0.0;   // degrees, north positive
    double longitude = 0.0;  // degrees, east positive
};

inline constexpr double KM_PER_NAUTICAL_MILE = 1.852;

// "37.81,-122.47", "37.81N,122.47W", "37.81 N, 122.47 W": signed degrees or a hemisphere
// letter, never both. Empty when the text is not such a position or out of range.
std::optional<GeoPosition> parsePosition(std::string_view text);

// The same, saying which coordinate lies out of its range when the text is a position but for
// that (latitude beyond 90, longitude beyond 180 degrees).
struct PositionRead {
    std::optional<GeoPosition> position;
    enum class Fault : uint8_t { NONE, NOT_A_POSITION, LATITUDE, LONGITUDE } fault = Fault::NONE;
    double outOfRange = 0.0;  // the coordinate out of its range
};
PositionRead readPosition(std::string_view text);

// Great-circle distance on the mean Earth sphere (radius 6371.0088 km).
double distanceKm(GeoPosition a, GeoPosition b);

// "37.8100 N, 122.4700 W": decimal degrees to four places, as every text gives a position.
std::string positionText(GeoPosition p);
// Its parts: "37.8100 N", "122.4700 W".
std::string latitudeText(double degrees);
std::string longitudeText(double degrees);

}  // namespace tw
