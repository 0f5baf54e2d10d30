#include "reports/chart_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "common/math_constants.h"
#include "common/number_text.h"
#include "reports/calendar_words.h"
#include "reports/chart_texts.h"
#include "reports/height_terms.h"
#include "reports/moon_symbol.h"
#include "reports/report_writers.h"
#include "reports/text_fitting.h"
#include "reports/tide_label_places.h"
#include "reports/time_axis.h"

namespace tw {

namespace {

// Colours of whole bytes, so that a PNG's pixels carry them exactly. Nothing is told by colour
// alone: highs are labelled above the curve and lows below it, the mark and the clock's changes
// are dashed and named, the present moment is named.
constexpr Colour byteColour(int r, int g, int b, double alpha = 1.0) {
    return Colour{r / 255.0, g / 255.0, b / 255.0, alpha};
}
constexpr Colour INK = byteColour(26, 26, 31);
constexpr Colour SOFT_INK = byteColour(80, 80, 92);
constexpr Colour GRID = byteColour(222, 222, 228);
constexpr Colour DAY_LINE = byteColour(140, 140, 150);
constexpr Colour NIGHT = byteColour(220, 223, 234);
constexpr Colour CURVE = byteColour(16, 72, 148);
constexpr Colour WATER = byteColour(16, 72, 148, 0.09);
constexpr Colour MARK = byteColour(196, 98, 0);
constexpr Colour NOW = byteColour(176, 24, 24);
constexpr Colour HALO = byteColour(255, 255, 255, 0.85);
constexpr Colour WHITE = byteColour(255, 255, 255);

struct ChartFonts {
    Font title, period, station, labelTime, labelHeight, axis, dayLabel, caption, sky;
};

ChartFonts fontsAt(double s) {
    return ChartFonts{{19 * s, true}, {13 * s, false},   {12 * s, false},
                      {12 * s, true}, {11.5 * s, false}, {11.5 * s, false},
                      {12 * s, true}, {11 * s, false},   {11 * s, false}};
}

// A 1-unit line on the middle of a pixel, so that it is crisp in a PNG.
double crisp(double v) {
    return std::floor(v) + 0.5;
}

bool isTide(const PredictionEvent& e) {
    return e.type == EventType::HIGH || e.type == EventType::LOW;
}

struct Span {
    Instant from;
    Instant to;
};

// The nights of the period: from each sunset to the next sunrise, and from the period's ends
// where they lie in a night.
std::vector<Span> nights(const StationPrediction& p) {
    std::vector<Span> found;
    std::optional<Instant> dusk;
    bool anySun = false;
    for (const PredictionEvent& e : p.events) {
        if (e.type == EventType::SUNSET) {
            dusk = e.instant;
            anySun = true;
        } else if (e.type == EventType::SUNRISE) {
            if (!anySun) dusk = p.period.from;
            anySun = true;
            if (dusk) found.push_back({*dusk, e.instant});
            dusk.reset();
        }
    }
    if (dusk) found.push_back({*dusk, p.period.to});
    if (!anySun)
        for (const DayNote& n : p.dayNotes)
            if (n.kind == DayNoteKind::SUN_DOWN_ALL_DAY)
                found.push_back({p.period.from, p.period.to});
    return found;
}

class ChartPainter {
  public:
    ChartPainter(Canvas& canvas, ChartSize size, const ChartContent& content)
        : c_(canvas),
          size_(size),
          s_(chartScale(size)),
          fonts_(fontsAt(s_)),
          plot_(chartPlotArea(size)),
          sky_(skyStripHeight(size)),
          content_(content),
          p_(content.prediction),
          perFoot_(heightsPerFoot(content.request, p_.station)),
          unit_(heightUnitName(content.request, p_.station)),
          scale_(makeScale()) {}

    void draw() {
        header();
        c_.clip(plot_.left, plot_.top, plot_.width(), plot_.height());
        night();
        water();
        heightGrid();
        timeGrid();
        clockChanges();
        mark();
        curve();
        c_.unclip();
        markCrossings();
        tideMarkers();
        tideLabels();
        moonPhases();
        nowLine();
        frame();
        timeAxis();
        heightAxis();
        caption();
    }

  private:
    // The box of a two-line label: its time above its height.
    double labelLineHeight() {
        return std::max(c_.measure("00:00", fonts_.labelTime).height,
                        c_.measure("0.0 ft", fonts_.labelHeight).height);
    }
    double labelPadding() const { return 2 * s_; }
    double labelBoxHeight() { return 2 * labelLineHeight() + 1 + 2 * labelPadding(); }
    double markerRadius() const { return 3.5 * s_; }
    double labelGap() const { return 5 * s_; }

    ChartScale makeScale() {
        double lowest = std::numeric_limits<double>::infinity();
        double highest = -lowest;
        const auto include = [&](double h) {
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
        };
        for (const PredictionEvent& e : p_.curve)
            if (e.feet) include(*e.feet * perFoot_);
        for (const PredictionEvent& e : p_.events)
            if (isTide(e) && e.feet && e.timeKnown) include(*e.feet * perFoot_);
        if (p_.mark) include(p_.mark->feet * perFoot_);
        if (!std::isfinite(lowest)) lowest = highest = 0.0;
        const double room = labelBoxHeight() + labelGap() + markerRadius() + 2 * s_;
        return ChartScale(plot_, p_.period.from, p_.period.to, lowest, highest, room + sky_, room);
    }

    void line(double x1, double y1, double x2, double y2) {
        c_.moveTo(x1, y1);
        c_.lineTo(x2, y2);
    }

    void solid(const Colour& colour, double width) {
        c_.setColour(colour);
        c_.setLineWidth(width);
        c_.setDash({});
    }

    void dashed(const Colour& colour, double width, double on, double off) {
        c_.setColour(colour);
        c_.setLineWidth(width);
        const std::array<double, 2> lengths{on * s_, off * s_};
        c_.setDash(lengths);
    }

    void text(double x, double y, const std::string& t, const Font& font, const Colour& colour) {
        c_.setColour(colour);
        c_.text(x, y, t, font);
    }

    Box textBox(double x, double y, const std::string& t, const Font& font) {
        const TextSize size = c_.measure(t, font);
        return Box{x, y, size.width, size.height};
    }

    // Taken when free within the bounds, and then drawn.
    bool placeText(const Box& box, const std::string& t, const Font& font, const Colour& colour,
                   const Box& bounds) {
        if (!box.within(bounds) || !room_.free(box)) return false;
        room_.take(box);
        text(box.x, box.y, t, font, colour);
        return true;
    }

    void header() {
        const double margin = 12 * s_;
        const std::string period = chartPeriodText(p_);
        const TextSize periodSize = c_.measure(period, fonts_.period);
        const double periodX = size_.width - margin - periodSize.width;
        text(periodX, 15 * s_, period, fonts_.period, SOFT_INK);
        const FittedText title =
            fittedText(c_, p_.station.name, fonts_.title, periodX - 2 * margin);
        text(margin, 10 * s_, title.text, title.font, INK);
        const FittedText station = fittedText(c_, chartStationLine(p_, content_.sourceNote),
                                              fonts_.station, size_.width - 2 * margin);
        text(margin, 37 * s_, station.text, station.font, SOFT_INK);
        text(margin, plot_.top - 18 * s_, heightTerms(content_.request, p_.station), fonts_.axis,
             INK);
    }

    void caption() {
        const double margin = 12 * s_;
        const double width = size_.width - 2 * margin;
        const FittedText times = fittedText(c_, chartTimesText(p_), fonts_.caption, width);
        text(margin, size_.height - 34 * s_, times.text, times.font, SOFT_INK);
        std::string about =
            "Curve: " +
            std::string(levelSourceDescription(p_.curveLevels ? p_.curveLevels->source
                                                              : LevelSource::HARMONIC_SUM)) +
            ". Heights in " + heightTerms(content_.request, p_.station) + ".";
        if (content_.request.sun) about += " Shaded: night, sunset to sunrise.";
        about += " Not for navigation.";
        const FittedText curve = fittedText(c_, about, fonts_.caption, width);
        text(margin, size_.height - 19 * s_, curve.text, curve.font, SOFT_INK);
    }

    void night() {
        if (!content_.request.sun) return;
        c_.setColour(NIGHT);
        for (const Span& n : nights(p_)) {
            const double x1 = scale_.x(n.from);
            const double x2 = scale_.x(n.to);
            c_.rectangle(x1, plot_.top, x2 - x1, plot_.height());
        }
        c_.fill();
    }

    // The curve's points on the page, each run of known levels a path of its own.
    template <typename Each>
    void curveRuns(Each each) {
        std::vector<std::pair<double, double>> run;
        for (const PredictionEvent& e : p_.curve) {
            if (!e.feet) {
                if (!run.empty()) each(run);
                run.clear();
                continue;
            }
            run.emplace_back(scale_.x(e.instant), scale_.y(*e.feet * perFoot_));
        }
        if (!run.empty()) each(run);
    }

    void water() {
        curveRuns([this](const std::vector<std::pair<double, double>>& run) {
            c_.moveTo(run.front().first, plot_.bottom);
            for (const auto& [x, y] : run) c_.lineTo(x, y);
            c_.lineTo(run.back().first, plot_.bottom);
            c_.closePath();
        });
        c_.setColour(WATER);
        c_.fill();
    }

    void curve() {
        curveRuns([this](const std::vector<std::pair<double, double>>& run) {
            c_.moveTo(run.front().first, run.front().second);
            for (const auto& [x, y] : run) c_.lineTo(x, y);
        });
        solid(CURVE, 2.5 * s_);
        c_.stroke();
    }

    const HeightTicks& ticks() {
        if (!heightTicks_)
            heightTicks_ = heightTicks(scale_.bottomHeight(), scale_.topHeight(),
                                       plot_.height() - sky_, 42 * s_);
        return *heightTicks_;
    }

    double tickHeight(int i) { return ticks().first + i * ticks().step; }

    void heightGrid() {
        for (int i = 0; i < ticks().count; ++i) {
            const double y = crisp(scale_.y(tickHeight(i)));
            if (y < plot_.top + sky_) continue;
            line(plot_.left, y, plot_.right, y);
        }
        solid(GRID, 1.0);
        c_.stroke();
    }

    void heightAxis() {
        std::vector<std::pair<Box, std::string>> labels;
        for (int i = 0; i < ticks().count; ++i) {
            const double y = crisp(scale_.y(tickHeight(i)));
            if (y < plot_.top + sky_) continue;
            line(plot_.left - 5 * s_, y, plot_.left, y);
            std::string label = fixedText(tickHeight(i), ticks().decimals);
            const TextSize size = c_.measure(label, fonts_.axis);
            const Box box{plot_.left - 8 * s_ - size.width, y - size.height / 2, size.width,
                          size.height};
            if (box.y < plot_.top || box.bottom() > plot_.bottom + size.height / 2) continue;
            labels.emplace_back(box, std::move(label));
        }
        solid(INK, 1.0);
        c_.stroke();
        // Words after the strokes: setting a word ends the path being built.
        for (const auto& [box, label] : labels) {
            room_.take(box);
            text(box.x, box.y, label, fonts_.axis, INK);
        }
    }

    // The hours the axis labels, and those it only ticks.
    int labelledHours() {
        const double spacing = c_.measure("00", fonts_.axis).width + 12 * s_;
        return hourStep(scale_.unitsPerHour(), spacing).value_or(24);
    }

    int tickedHours() {
        return std::min(labelledHours(), hourStep(scale_.unitsPerHour(), 6 * s_).value_or(12));
    }

    void timeGrid() {
        const int labelled = labelledHours();
        if (labelled < 24) {
            for (Instant t : wholeHours(p_.clock, p_.period.from, p_.period.to, labelled)) {
                const double x = crisp(scale_.x(t));
                line(x, plot_.top + sky_, x, plot_.bottom);
            }
            solid(GRID, 1.0);
            c_.stroke();
        }
        for (const DayStart& d : dayStarts(p_.clock, p_.period.from, p_.period.to)) {
            const double x = crisp(scale_.x(d.at));
            line(x, plot_.top, x, plot_.bottom);
        }
        solid(DAY_LINE, 1.0);
        c_.stroke();
    }

    void timeAxis() {
        const int labelled = labelledHours();
        const int ticked = tickedHours();
        const double tickTop = plot_.bottom;
        // Every tick in one path, the labelled ones longer; the words after the strokes.
        std::vector<std::pair<Box, std::string>> labels;
        for (Instant t : wholeHours(p_.clock, p_.period.from, p_.period.to, ticked)) {
            const double x = crisp(scale_.x(t));
            const CivilTime civil = p_.clock.civil(t);
            const long hour = (civil.time - date::floor<date::days>(civil.time)).count() / 60;
            const bool withLabel = labelled < 24 && hour % labelled == 0;
            line(x, tickTop, x, tickTop + (withLabel ? 6 : 3) * s_);
            if (!withLabel) continue;
            std::string label;
            appendZeroPadded(label, hour, 2);
            const TextSize size = c_.measure(label, fonts_.axis);
            const Box box{x - size.width / 2, tickTop + 7 * s_, size.width, size.height};
            if (box.x >= 2 && box.right() <= size_.width - 2 && room_.free(box)) {
                room_.take(box);
                labels.emplace_back(box, std::move(label));
            }
        }
        solid(INK, 1.0);
        c_.stroke();
        for (const auto& [box, label] : labels) text(box.x, box.y, label, fonts_.axis, INK);
        dayLabels(tickTop + 7 * s_ + c_.measure("00", fonts_.axis).height + 3 * s_);
    }

    // The day's name in the room it has: in full, shorter, or on two lines.
    std::vector<std::vector<std::string>> dayLabelChoices(date::local_days day) {
        const date::year_month_day ymd(day);
        const date::weekday wd(day);
        const std::string dayNumber = std::to_string(static_cast<unsigned>(ymd.day()));
        const std::string month = monthName(ymd.month());
        const std::string weekday = weekdayName(wd);
        return {
            {std::string(weekdayName(wd, true)) + " " + dayNumber + " " +
             monthName(ymd.month(), true)},
            {weekday + " " + dayNumber + " " + month},
            {weekday + " " + dayNumber},
            {weekday, dayNumber},
            {weekday.substr(0, 2), dayNumber},
            {dayNumber},
        };
    }

    void dayLabels(double top) {
        std::vector<Instant> edges{p_.period.from};
        std::vector<date::local_days> days{civilDay(p_.clock.civil(p_.period.from))};
        for (const DayStart& d : dayStarts(p_.clock, p_.period.from, p_.period.to)) {
            edges.push_back(d.at);
            days.push_back(d.day);
        }
        edges.push_back(p_.period.to);
        const double lineHeight = c_.measure("0", fonts_.dayLabel).height;
        const auto widest = [this](const std::vector<std::string>& lines) {
            double w = 0.0;
            for (const std::string& l : lines)
                w = std::max(w, c_.measure(l, fonts_.dayLabel).width);
            return w;
        };
        // One form for every day, the longest that the narrowest whole day has room for; a
        // day cut by the period's ends takes it where it fits.
        double narrowest = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < days.size(); ++i)
            if (edges[i] == p_.clock.startOfDay(days[i]) &&
                edges[i + 1] == p_.clock.startOfDay(days[i] + date::days(1)))
                narrowest = std::min(narrowest, scale_.x(edges[i + 1]) - scale_.x(edges[i]));
        size_t form = 0;
        const size_t forms = dayLabelChoices(days.front()).size();
        if (std::isfinite(narrowest)) {
            while (form < forms) {
                bool all = true;
                for (const date::local_days day : days)
                    if (widest(dayLabelChoices(day)[form]) > narrowest - 6 * s_) all = false;
                if (all) break;
                ++form;
            }
        }
        for (size_t i = 0; i < days.size(); ++i) {
            const double x1 = scale_.x(edges[i]);
            const double x2 = scale_.x(edges[i + 1]);
            const std::vector<std::vector<std::string>> choices = dayLabelChoices(days[i]);
            for (size_t f = form; f < choices.size(); ++f) {
                const std::vector<std::string>& lines = choices[f];
                if (widest(lines) > x2 - x1 - 6 * s_) continue;
                for (size_t n = 0; n < lines.size(); ++n) {
                    const TextSize size = c_.measure(lines[n], fonts_.dayLabel);
                    const Box box{(x1 + x2) / 2 - size.width / 2, top + n * (lineHeight + 1),
                                  size.width, size.height};
                    room_.take(box);
                    text(box.x, box.y, lines[n], fonts_.dayLabel, INK);
                }
                break;
            }
        }
    }

    Box skyBounds() const { return {plot_.left, plot_.top, plot_.width(), sky_}; }

    // A word in the sky strip beside a line at x: to its right, else to its left.
    void skyWord(double x, const std::string& word, const Colour& colour) {
        const TextSize size = c_.measure(word, fonts_.sky);
        const double y = plot_.top + (sky_ - size.height) / 2;
        if (placeText({x + 4 * s_, y, size.width, size.height}, word, fonts_.sky, colour,
                      skyBounds()))
            return;
        placeText({x - 4 * s_ - size.width, y, size.width, size.height}, word, fonts_.sky, colour,
                  skyBounds());
    }

    void clockChanges() {
        for (const ClockChange& change : p_.clock.changes(p_.period.from, p_.period.to)) {
            const double x = crisp(scale_.x(change.at));
            line(x, plot_.top, x, plot_.bottom);
            dashed(SOFT_INK, 1.0, 5, 3);
            c_.stroke();
            changeWords_.emplace_back(
                x, zoneLabel(change.after) + " from " + civilClockText(change.after));
        }
    }

    void mark() {
        if (!p_.mark) return;
        const double y0 = scale_.y(p_.mark->feet * perFoot_);
        line(plot_.left, y0, plot_.right, y0);
        dashed(MARK, 1.5 * s_, 8, 4);
        c_.stroke();
        PredictionEvent level;
        level.type = EventType::MARK_RISING;
        level.feet = p_.mark->feet;
        const std::string word =
            "mark " + shownHeightText(level, p_.units).value_or("") + " " + unit_;
        const TextSize size = c_.measure(word, fonts_.sky);
        // Along the line, above it or below, where the curve leaves it room.
        std::optional<Box> chosen;
        for (double x = plot_.left + 6 * s_; !chosen && x + size.width < plot_.right; x += 10 * s_)
            for (double y : {y0 - size.height - 2 * s_, y0 + 2 * s_}) {
                const Box box{x, y, size.width, size.height};
                if (box.y >= plot_.top + sky_ && box.bottom() <= plot_.bottom &&
                    !curveCrosses(box)) {
                    chosen = box;
                    break;
                }
            }
        const Box box = chosen.value_or(Box{plot_.left + 6 * s_,
                                            std::max(y0 - size.height - 2 * s_, plot_.top + sky_),
                                            size.width, size.height});
        markWord_ = std::make_pair(box, word);
        room_.take(box);
    }

    void markCrossings() {
        if (markWord_) {
            const auto& [box, word] = *markWord_;
            c_.setColour(HALO);
            c_.rectangle(box.x - 1, box.y, box.width + 2, box.height);
            c_.fill();
            text(box.x, box.y, word, fonts_.sky, MARK);
        }
        if (!p_.mark) return;
        const double r = 4.5 * s_;
        const double y = scale_.y(p_.mark->feet * perFoot_);
        for (const PredictionEvent& e : p_.events) {
            if (e.type != EventType::MARK_RISING && e.type != EventType::MARK_FALLING) continue;
            const double x = scale_.x(e.instant);
            // Rising points up, falling down.
            const double tip = e.type == EventType::MARK_RISING ? -r : r;
            c_.moveTo(x, y + tip);
            c_.lineTo(x + r * 0.9, y - tip * 0.6);
            c_.lineTo(x - r * 0.9, y - tip * 0.6);
            c_.closePath();
            c_.setColour(MARK);
            c_.fill();
            room_.take({x - r, y - r, 2 * r, 2 * r});
        }
    }

    void tideMarkers() {
        const double r = markerRadius();
        for (const PredictionEvent& e : p_.events) {
            if (!isTide(e) || !e.feet || !e.timeKnown) continue;
            const double x = scale_.x(e.instant);
            const double y = scale_.y(*e.feet * perFoot_);
            c_.newSubPath();
            c_.arc(x, y, r + 1.2 * s_, 0.0, TWO_PI);
            c_.setColour(WHITE);
            c_.fill();
            c_.newSubPath();
            c_.arc(x, y, r, 0.0, TWO_PI);
            c_.setColour(INK);
            c_.fill();
            room_.take({x - r, y - r, 2 * r, 2 * r});
        }
    }

    // Whether the curve runs through the box.
    bool curveCrosses(const Box& box) const {
        const Box near = box.grown(2 * s_);
        bool crosses = false;
        double lastX = 0.0, lastY = 0.0;
        bool have = false;
        for (const PredictionEvent& e : p_.curve) {
            if (!e.feet) {
                have = false;
                continue;
            }
            const double x = scale_.x(e.instant);
            const double y = scale_.y(*e.feet * perFoot_);
            if (have && x >= near.x && lastX <= near.right()) {
                const double top = std::min(y, lastY);
                const double bottom = std::max(y, lastY);
                if (bottom >= near.y && top <= near.bottom()) crosses = true;
            }
            lastX = x;
            lastY = y;
            have = true;
            if (crosses || x > near.right()) break;
        }
        return crosses;
    }

    struct TideLabel {
        std::string time, height;
    };

    void tideLabels() {
        const double pad = labelPadding();
        const double lineHeight = labelLineHeight();
        std::vector<TideLabelAsk> asks;
        std::vector<TideLabel> labels;
        for (const PredictionEvent& e : p_.events) {
            if (!isTide(e) || !e.feet || !e.timeKnown) continue;
            TideLabel label{civilClockText(p_.clock.civil(e.instant)),
                            shownHeightText(e, p_.units).value_or("") + " " + unit_};
            const double width = std::max(c_.measure(label.time, fonts_.labelTime).width,
                                          c_.measure(label.height, fonts_.labelHeight).width) +
                                 2 * pad;
            asks.push_back({scale_.x(e.instant), scale_.y(*e.feet * perFoot_),
                            e.type == EventType::HIGH, width, labelBoxHeight()});
            labels.push_back(std::move(label));
        }
        TideLabelRules rules;
        rules.bounds = {plot_.left, plot_.top + sky_ + 1, plot_.width(), plot_.height() - sky_ - 1};
        rules.offset = markerRadius() + labelGap();
        rules.spacing = 2 * s_;
        rules.everyOne = p_.period.to - p_.period.from <= EVERY_TIDE_LABELLED;
        const std::vector<std::optional<Box>> placed =
            placeTideLabels(asks, rules, room_, [this](const Box& b) { return curveCrosses(b); });
        for (size_t i = 0; i < asks.size(); ++i) {
            if (!placed[i]) continue;
            const TideLabelAsk& a = asks[i];
            const Box& b = *placed[i];
            if (labelMoved(a, b, rules)) {
                line(a.x, a.y + (a.high ? -markerRadius() : markerRadius()),
                     std::clamp(a.x, b.x, b.right()), a.high ? b.bottom() : b.y);
                solid(SOFT_INK, 0.8 * s_);
                c_.stroke();
            }
            c_.setColour(HALO);
            c_.rectangle(b.x, b.y, b.width, b.height);
            c_.fill();
            const TideLabel& t = labels[i];
            const double timeWidth = c_.measure(t.time, fonts_.labelTime).width;
            const double heightWidth = c_.measure(t.height, fonts_.labelHeight).width;
            text(b.x + (b.width - timeWidth) / 2, b.y + pad, t.time, fonts_.labelTime, INK);
            text(b.x + (b.width - heightWidth) / 2, b.y + pad + lineHeight + 1, t.height,
                 fonts_.labelHeight, INK);
        }
    }

    void moonPhases() {
        for (const auto& [x, word] : changeWords_) skyWord(x, word, SOFT_INK);
        if (!content_.request.moonPhases) return;
        const double r = 5 * s_;
        const double y = plot_.top + sky_ / 2;
        for (const PredictionEvent& e : p_.events) {
            if (!isMoonPhase(e.type)) continue;
            const double x = scale_.x(e.instant);
            drawMoonPhase(c_, e.type, x, y, r);
            room_.take({x - r, y - r, 2 * r, 2 * r});
            const std::string word = std::string(moonPhaseName(e.type)) + " " +
                                     civilClockText(p_.clock.civil(e.instant));
            const TextSize size = c_.measure(word, fonts_.sky);
            const double top = plot_.top + (sky_ - size.height) / 2;
            if (!placeText({x + r + 3 * s_, top, size.width, size.height}, word, fonts_.sky, INK,
                           skyBounds()))
                placeText({x - r - 3 * s_ - size.width, top, size.width, size.height}, word,
                          fonts_.sky, INK, skyBounds());
        }
    }

    void nowLine() {
        if (!content_.now) return;
        const double x = scale_.x(*content_.now);
        line(x, plot_.top, x, plot_.bottom);
        solid(NOW, 1.5 * s_);
        c_.stroke();
        skyWord(x, "now", NOW);
    }

    void frame() {
        c_.rectangle(crisp(plot_.left), crisp(plot_.top), plot_.width() - 1, plot_.height() - 1);
        solid(INK, 1.0);
        c_.stroke();
        line(plot_.left + 1, crisp(plot_.top + sky_), plot_.right - 1, crisp(plot_.top + sky_));
        solid(GRID, 1.0);
        c_.stroke();
    }

    Canvas& c_;
    ChartSize size_;
    double s_;
    ChartFonts fonts_;
    PlotArea plot_;
    double sky_;
    const ChartContent& content_;
    const StationPrediction& p_;
    double perFoot_;
    std::string unit_;
    ChartScale scale_;
    LabelRoom room_;
    std::optional<HeightTicks> heightTicks_;
    std::vector<std::pair<double, std::string>> changeWords_;
    std::optional<std::pair<Box, std::string>> markWord_;
};

}  // namespace

void drawChart(Canvas& canvas, ChartSize size, const ChartContent& content) {
    ChartPainter(canvas, size, content).draw();
}

}  // namespace tw
