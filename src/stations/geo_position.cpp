/*
 * Reads typed coordinate pairs, measures the distance between two positions and writes positions
 * as text. Reading splits at the comma, parses both halves to signed degrees whatever their size,
 * and then checks the ranges, so a well-formed coordinate that is too large can be told from text
 * that is no position.
 */
#include "stations/geo_position.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/math_constants.h"
#include "common/number_text.h"

namespace tw {

namespace {

constexpr double EARTH_RADIUS_KM = 6371.0088;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// One coordinate: a decimal number, or an unsigned one followed by one of the two letters;
// whatever its size.
std::optional<double> parseCoordinate(std::string_view text, char positive, char negative) {
    text = trimmed(text);
    int sign = 0;
    if (!text.empty()) {
        // Clearing bit 0x20 turns 'w' (0x77) into 'W' (0x57); a digit cannot turn into a letter
        // this way.
        const char last = static_cast<char>(text.back() & ~0x20);  // upper case
        if (last == positive || last == negative) {
            sign = last == positive ? 1 : -1;
            text = trimmed(text.substr(0, text.size() - 1));
        }
    }
    // A lone letter has left nothing by now and is refused here too.
    if (text.empty() || text.front() == '+') return std::nullopt;
    if (sign != 0 && text.front() == '-') return std::nullopt;
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole text must be used up: "1e2" stops at the e, since the fixed format takes no
    // exponent.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (sign != 0) value *= sign;
    // from_chars also accepts "inf", which is no coordinate.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

PositionRead readPosition(std::string_view text) {
    using Fault = PositionRead::Fault;
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
        return {std::nullopt, Fault::NOT_A_POSITION, 0.0};
    const std::optional<double> latitude = parseCoordinate(text.substr(0, comma), 'N', 'S');
    const std::optional<double> longitude = parseCoordinate(text.substr(comma + 1), 'E', 'W');
    if (!latitude || !longitude) return {std::nullopt, Fault::NOT_A_POSITION, 0.0};
    // Latitude goes first, so it is the one reported when both are out of range; exactly 90 and
    // 180 pass.
    if (std::fabs(*latitude) > 90) return {std::nullopt, Fault::LATITUDE, *latitude};
    if (std::fabs(*longitude) > 180) return {std::nullopt, Fault::LONGITUDE, *longitude};
    return {GeoPosition{*latitude, *longitude}, Fault::NONE, 0.0};
}

std::optional<GeoPosition> parsePosition(std::string_view text) {
    return readPosition(text).position;
}

double distanceKm(GeoPosition a, GeoPosition b) {
    const double phi1 = a.latitude * DEG_TO_RAD;
    const double phi2 = b.latitude * DEG_TO_RAD;
    const double dPhi = phi2 - phi1;
    const double dLambda = (b.longitude - a.longitude) * DEG_TO_RAD;
    // The haversine formula. Longitudes need no wrapping, as the squared sine repeats: 179 and
    // -179 on the equator come out 2 degrees apart, about 222.4 km.
    const double h = std::sin(dPhi / 2) * std::sin(dPhi / 2) + std::cos(phi1) * std::cos(phi2) *
                                                                   std::sin(dLambda / 2) *
                                                                   std::sin(dLambda / 2);
    // Rounding could lift h just above 1 for opposite points, where asin gives NaN.
    return 2 * EARTH_RADIUS_KM * std::asin(std::sqrt(std::fmin(1.0, h)));
}

// "%.4f %c, %.4f %c"
std::string latitudeText(double degrees) {
    std::string text;
    // The letter carries the sign, so the number is written without it; zero counts as north.
    appendFixed(text, std::fabs(degrees), 4);
    return text + (degrees < 0 ? " S" : " N");
}

std::string longitudeText(double degrees) {
    std::string text;
    appendFixed(text, std::fabs(degrees), 4);
    return text + (degrees < 0 ? " W" : " E");
}

std::string positionText(GeoPosition p) {
    return latitudeText(p.latitude) + ", " + longitudeText(p.longitude);
}

}  // namespace tw
