#include "cli/predict_report.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "console/cp437.h"
#include "console/utf8_text.h"

namespace tw {

std::string utcOffsetText(int16_t timeZone) {
    const int minutes =
        std::abs(timeZone) > 20 ? static_cast<int>(std::nearbyint(timeZone * 0.6)) : timeZone * 60;
    const int magnitude = std::abs(minutes);
    char text[32];
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", minutes < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return text;
}

std::string dateText(CalendarDate date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string timeText(std::optional<int> minuteOfDay) {
    if (!minuteOfDay) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", *minuteOfDay / 60, *minuteOfDay % 60);
    return text;
}

std::string heightText(std::optional<float> height) {
    if (!height) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(*height));
    std::string s = text;
    if (s == "-0.0") s = "0.0";
    return s;
}

const char* kindText(ExtremumKind kind) {
    return kind == ExtremumKind::HIGH ? "high" : "low";
}

std::string displayText(const std::string& raw) {
    std::string out;
    for (unsigned char c : raw) {
        // Control bytes in a station file must not reach the terminal.
        if (c < 0x20 || c == 0x7f)
            out += '?';
        else
            appendUtf8(out, cp437ToUnicode(c));
    }
    return out;
}

}  // namespace tw
