// A month's page of the tide tables: a row a day with its highs and lows in time order, its
// sunrise and sunset, and the moon's phase or the clock's change on the day they fall.
#include <algorithm>
#include <map>

#include "reports/calendar_words.h"
#include "reports/chart_texts.h"
#include "reports/height_terms.h"
#include "reports/moon_symbol.h"
#include "reports/report_writers.h"
#include "reports/tables_frame.h"
#include "reports/text_fitting.h"

namespace tw {

namespace {

// The rows a month can need, every page the same.
constexpr int ROWS = 31;
// The least number of high and low slots in a row: two of each, as most days have.
constexpr int FEWEST_SLOTS = 4;

// These stand in a row where an event's time is not known or it has no height to show, so its slot
// is not left blank.
const char* const UNKNOWN_TIME = "--:--";
const char* const UNKNOWN_HEIGHT = "---.-";

// What one row shows. The pointers lead into the prediction's events and the page's own changes_,
// so both must stay unaltered while the page is drawn.
struct DayOfTables {
    std::vector<const PredictionEvent*> tides;
    std::optional<Instant> sunrise;
    std::optional<Instant> sunset;
    std::vector<const PredictionEvent*> phases;
    std::vector<const ClockChange*> changes;
    bool sunUpAllDay = false;
    bool sunDownAllDay = false;
};

// Left edges of the column groups in points, with end as the right edge of the last; slots is the
// number of tides a row has room for.
struct Columns {
    double date, events, sunrise, sunset, moon, end;
    int slots;
    double slotWidth;
};

// The zone is labelled as it stands at the later of the month's start and the period's start. A
// period from 10 March thus shows the label of 10 March, even if the clock changes later that
// month; the changes flag adds words pointing to those days.
std::string zoneLine(const StationPrediction& p, date::year_month month, bool changes) {
    const StationClock& clock = p.clock;
    const Instant start = std::max(p.period.from, clock.startOfDay(date::local_days(month / 1)));
    switch (clock.scale()) {
        case TimeScale::LOCAL:
            return "Times: local time in " + clock.zoneName() + ", " +
                   zoneLabel(clock.civil(start)) +
                   (changes ? "; the clock's changes on their days" : "");
        case TimeScale::STANDARD:
            return "Times: the station's standard time, " + zoneLabel(clock.civil(start));
        case TimeScale::UTC:
            break;
    }
    return "Times: UTC";
}

// One month's page, used once: the constructor sorts the prediction's events, clock changes and
// day notes into days, and draw then lays them out. It keeps references to the canvas and the
// page, which must outlive it.
class MonthPage {
  public:
    MonthPage(Canvas& canvas, const TablesPage& page, date::year_month month)
        : c_(canvas),
          page_(page),
          p_(page.prediction),
          paper_(paperPage(page.paper)),
          month_(month),
          first_(date::local_days(month / 1)),
          last_(date::local_days(month / date::last)),
          changes_(p_.clock.changes(p_.period.from, p_.period.to)) {
        collectDays();
    }

    void draw() {
        header();
        // Must come before the heads and rows, which read columns_; its count of slots depends on
        // the days already collected.
        columns_ = columns();
        columnHeads();
        rows();
        legend();
        drawTablesFooter(c_, page_);
    }

  private:
    // The period is half open and the month closed. A period of 7 days from 10 March accepts 10 to
    // 16 March, and a period running on into April is cut at 31 March on this page.
    bool inPeriod(date::local_days day) const {
        return day >= p_.period.first && day < p_.period.first + date::days(p_.period.days) &&
               day >= first_ && day <= last_;
    }

    // The day is the one on the station's clock, so an event near midnight may fall on another day
    // than in UTC.
    date::local_days dayOf(Instant t) const { return civilDay(p_.clock.civil(t)); }

    void collectDays() {
        for (const PredictionEvent& e : p_.events) {
            const date::local_days day = dayOf(e.instant);
            if (!inPeriod(day)) continue;
            DayOfTables& d = days_[day];
            // Tides keep the order of the prediction's events; nothing sorts them here.
            if (e.type == EventType::HIGH || e.type == EventType::LOW) d.tides.push_back(&e);
            // Only the first sunrise of a day is kept, and likewise the first sunset.
            if (e.type == EventType::SUNRISE && !d.sunrise) d.sunrise = e.instant;
            if (e.type == EventType::SUNSET && !d.sunset) d.sunset = e.instant;
            if (isMoonPhase(e.type)) d.phases.push_back(&e);
        }
        // The loop must go by reference, since the address of each change is stored and a copy's
        // would dangle.
        for (const ClockChange& change : changes_) {
            const date::local_days day = dayOf(change.at);
            if (inPeriod(day)) days_[day].changes.push_back(&change);
        }
        for (const DayNote& n : p_.dayNotes)
            for (int i = 0; i < n.days; ++i) {
                // Each day of a note is tested by itself, because a run may cross the month's
                // edge: one of 5 days from 30 June marks 1 to 4 July on July's page.
                const date::local_days day = n.first + date::days(i);
                if (!inPeriod(day)) continue;
                if (n.kind == DayNoteKind::SUN_UP_ALL_DAY) days_[day].sunUpAllDay = true;
                if (n.kind == DayNoteKind::SUN_DOWN_ALL_DAY) days_[day].sunDownAllDay = true;
            }
    }

    bool changesThisMonth() const {
        return std::any_of(days_.begin(), days_.end(),
                           [](const auto& d) { return !d.second.changes.empty(); });
    }

    void header() {
        const double m = PAGE_MARGIN;
        const Font big{15, true};
        const std::string title = monthTitleText(month_);
        // The title is measured before the name is fitted, as the name gets only what the title
        // leaves on the shared line, less a gap of 18 points.
        const double titleWidth = c_.measure(title, big).width;
        drawText(c_, paper_.width - m - titleWidth, 30, title, big, PAGE_INK);
        const FittedText name =
            fittedText(c_, p_.station.name, big, paper_.width - 2 * m - titleWidth - 18);
        drawText(c_, m, 30, name.text, name.font, PAGE_INK);
        const Font small{8.5, false};
        const double width = paper_.width - 2 * m;
        const FittedText station = fittedText(c_, chartStationLine(p_, ""), small, width);
        drawText(c_, m, 52, station.text, station.font, PAGE_SOFT_INK);
        const FittedText terms =
            fittedText(c_,
                       "Heights in " + heightTerms(page_.request, p_.station) + " \u00b7 " +
                           zoneLine(p_, month_, changesThisMonth()),
                       small, width);
        drawText(c_, m, 64, terms.text, terms.font, PAGE_SOFT_INK);
    }

    // Ten points where a slot is at least 66 wide, and smaller in proportion below that: a slot of
    // 57.06 gives about 8.6 points.
    Font eventFont() const { return Font{std::min(10.0, 10.0 * columns_.slotWidth / 66.0), false}; }

    Columns columns() {
        // The fullest day of the month sets the number of slots for all rows, so the tides line up
        // down the page and no day loses one.
        int slots = FEWEST_SLOTS;
        for (const auto& [day, d] : days_)
            slots = std::max(slots, static_cast<int>(d.tides.size()));
        Columns k;
        k.date = PAGE_MARGIN;
        k.events = k.date + 54;
        k.end = paper_.width - PAGE_MARGIN;
        // The moon and sun columns are placed back from the right edge, so a change of paper width
        // goes to the tides alone.
        k.moon = k.end - 96;
        k.sunset = k.moon - 40;
        k.sunrise = k.sunset - 40;
        k.slots = slots;
        // The slots share the room between the date and the sun's columns, less a gap of 8. On A4
        // that is 285.276 points: 71.3 each for four slots, 57.1 for five.
        k.slotWidth = (k.sunrise - 8 - k.events) / slots;
        return k;
    }

    double rowsTop() const { return 96.0; }
    // Keeps 58 points below the rows for the legend and footer. A4 gives (841.89 - 58 - 96) / 31,
    // about 22.2 points a row.
    double rowHeight() const { return (paper_.height - 58.0 - rowsTop()) / ROWS; }

    void columnHeads() {
        const Font head{7.5, true};
        const double y = rowsTop() - 13;
        drawText(c_, columns_.date, y, "Date", head, PAGE_SOFT_INK);
        drawText(c_, columns_.events + 4, y,
                 "High and low water: time and height (" +
                     heightUnitName(page_.request, p_.station) + "), high water in bold",
                 head, PAGE_SOFT_INK);
        drawText(c_, columns_.sunrise, y, "Sunrise", head, PAGE_SOFT_INK);
        drawText(c_, columns_.sunset, y, "Sunset", head, PAGE_SOFT_INK);
        drawText(c_, columns_.moon + 4, y, "Moon, clock", head, PAGE_SOFT_INK);
        rule(rowsTop() - 1, 0.8, PAGE_INK);
    }

    // Sets colour, width and dash each time, so that it does not depend on what was drawn before.
    void rule(double y, double width, const Colour& colour) {
        c_.setColour(colour);
        c_.setLineWidth(width);
        c_.setDash({});
        c_.moveTo(PAGE_MARGIN, y);
        c_.lineTo(paper_.width - PAGE_MARGIN, y);
        c_.stroke();
    }

    void rows() {
        const double h = rowHeight();
        for (int i = 0; i < ROWS; ++i) {
            const double y = rowsTop() + i * h;
            // Shades the rows of even dates, whether or not they hold a day, and before the text,
            // which would otherwise be covered.
            if (i % 2 == 1) {
                c_.setColour(PAGE_BAND);
                c_.rectangle(PAGE_MARGIN, y, paper_.width - 2 * PAGE_MARGIN, h);
                c_.fill();
            }
            const date::local_days day = first_ + date::days(i);
            // Days past the month's end or outside the period leave their row blank, so the table
            // keeps its height: a month of 30 days has an empty last row.
            if (day > last_ || !inPeriod(day)) continue;
            row(day, y, h);
        }
        rule(rowsTop() + ROWS * h, 0.8, PAGE_INK);
        // The column groups apart.
        c_.setColour(PAGE_RULE);
        c_.setLineWidth(0.5);
        // Drawn after the bands, which would hide them. The dash is not set here: these lines rely
        // on rule having just cleared it.
        for (double x : {columns_.events, columns_.sunrise - 6, columns_.moon}) {
            c_.moveTo(x, rowsTop());
            c_.lineTo(x, rowsTop() + ROWS * h);
        }
        c_.stroke();
    }

    // Text centred on the row's middle.
    void cell(double x, double middle, const std::string& text, const Font& font,
              const Colour& colour) {
        const TextSize size = c_.measure(text, font);
        drawText(c_, x, middle - size.height / 2, text, font, colour);
    }

    // The text ends at right, so that figures of different lengths line up on their last
    // character.
    void cellRight(double right, double middle, const std::string& text, const Font& font,
                   const Colour& colour) {
        const TextSize size = c_.measure(text, font);
        drawText(c_, right - size.width, middle - size.height / 2, text, font, colour);
    }

    std::string clockText(Instant t) const { return civilClockText(p_.clock.civil(t)); }

    void row(date::local_days day, double top, double h) {
        const double middle = top + h / 2;
        // A day with nothing collected gets an empty entry here, so d is always valid and the row
        // then shows just its date.
        const DayOfTables& d = days_[day];
        const date::year_month_day ymd(day);
        cellRight(columns_.date + 19, middle, std::to_string(static_cast<unsigned>(ymd.day())),
                  Font{11.5, true}, PAGE_INK);
        cell(columns_.date + 23, middle, weekdayName(date::weekday(day)), Font{8.5, false},
             PAGE_SOFT_INK);

        const Font plain = eventFont();
        const Font bold{plain.size, true};
        for (size_t k = 0; k < d.tides.size(); ++k) {
            const PredictionEvent& e = *d.tides[k];
            // The time starts 6 points into its slot and the height ends 12 points short of the
            // next time. On A4 with four slots the second tide's time starts at 90 + 6 + 71.3 =
            // 167.3 and its height ends at 226.6.
            const double x = columns_.events + 6 + static_cast<double>(k) * columns_.slotWidth;
            const Font& font = e.type == EventType::HIGH ? bold : plain;
            cell(x, middle, e.timeKnown ? clockText(e.instant) : UNKNOWN_TIME, font, PAGE_INK);
            cellRight(x + columns_.slotWidth - 12, middle,
                      shownHeightText(e, p_.units).value_or(UNKNOWN_HEIGHT), font, PAGE_INK);
        }

        const Font sun{9, false};
        // The words start in the sunrise column and run on into the sunset column, so no times are
        // written on such a day. If both flags are set, the sun being up wins.
        if (d.sunUpAllDay || d.sunDownAllDay) {
            cell(columns_.sunrise, middle, d.sunUpAllDay ? "sun up all day" : "sun down all day",
                 Font{8, false}, PAGE_SOFT_INK);
        } else {
            if (d.sunrise) cell(columns_.sunrise, middle, clockText(*d.sunrise), sun, PAGE_INK);
            if (d.sunset) cell(columns_.sunset, middle, clockText(*d.sunset), sun, PAGE_INK);
        }
        moonCell(d, top, h);
    }

    // The day's phase with its time, and a change of the clock, a line each.
    void moonCell(const DayOfTables& d, double top, double h) {
        // The pointer tells the two kinds of line apart: an event for a phase, which gets a
        // symbol, and null for a change of the clock, which is text only. Phases come first,
        // whatever the times.
        std::vector<std::pair<const PredictionEvent*, std::string>> lines;
        for (const PredictionEvent* e : d.phases) lines.emplace_back(e, clockText(e->instant));
        for (const ClockChange* change : d.changes) {
            // A zone without an abbreviation is named by its label instead.
            const std::string abbreviation = change->after.abbreviation.empty()
                                                 ? zoneLabel(change->after)
                                                 : change->after.abbreviation;
            // The time is the clock's reading after the change: when it goes from 2:00 to 3:00,
            // the line says from 3:00.
            lines.emplace_back(nullptr, abbreviation + " from " + civilClockText(change->after));
        }
        // Returning here also keeps the division below from having zero lines.
        if (lines.empty()) return;
        // The lines share the row's height evenly. Two lines in 22.2 points get 11.1 each, with
        // their middles about 5.5 and 16.6 below the top.
        const double step = h / static_cast<double>(lines.size());
        const Font font{lines.size() > 1 ? 7.0 : 8.5, false};
        for (size_t i = 0; i < lines.size(); ++i) {
            const double middle = top + step * (static_cast<double>(i) + 0.5);
            const double x = columns_.moon + 6;
            if (lines[i].first) {
                // Crowded lines shrink the symbol to leave a point above and below it: three lines
                // in 22.2 points give a radius of 2.7, not 4.5.
                const double r = std::min(4.5, step / 2 - 1);
                drawMoonPhase(c_, lines[i].first->type, x + r, middle, r);
                cell(x + 2 * r + 5, middle, lines[i].second, font, PAGE_INK);
            } else {
                cell(x, middle, lines[i].second, font, PAGE_INK);
            }
        }
    }

    // The moon's symbols named, below the table.
    void legend() {
        const Font font{7.5, false};
        // The rows end 58 points above the paper's foot, so the legend's middle lies 49 above it,
        // clear of the footer's rule at 32.
        const double y = rowsTop() + ROWS * rowHeight() + 9;
        double x = PAGE_MARGIN;
        for (EventType phase : {EventType::NEW_MOON, EventType::FIRST_QUARTER, EventType::FULL_MOON,
                                EventType::LAST_QUARTER}) {
            drawMoonPhase(c_, phase, x + 3.5, y, 3.5);
            const std::string name = moonPhaseName(phase);
            cell(x + 10, y, name, font, PAGE_SOFT_INK);
            // Each name's measured width moves the next symbol along, with a gap of 14 points; the
            // sentence on the sun starts where the last one ends.
            x += 10 + c_.measure(name, font).width + 14;
        }
        cell(x, y, "Sunrise and sunset: the sun's upper edge on the horizon.", font, PAGE_SOFT_INK);
    }

    // Members are initialised in this order, whatever the constructor's list says: changes_ reads
    // p_, so p_ must stay above it.
    Canvas& c_;
    const TablesPage& page_;
    const StationPrediction& p_;
    PaperPage paper_;
    date::year_month month_;
    date::local_days first_;
    date::local_days last_;
    std::vector<ClockChange> changes_;
    std::map<date::local_days, DayOfTables> days_;
    Columns columns_{};
};

}  // namespace

std::vector<date::year_month> periodMonths(const PredictionPeriod& period) {
    std::vector<date::year_month> months;
    const date::year_month_day first(period.first);
    // The last day counts as part of the period, hence the 1 taken off: 2 days from 31 January end
    // on 1 February and give both months, 1 day gives January alone.
    const date::year_month_day last(period.first + date::days(period.days - 1));
    for (date::year_month m = first.year() / first.month(); m <= last.year() / last.month();
         m += date::months(1))
        months.push_back(m);
    return months;
}

void drawMonthPage(Canvas& canvas, const TablesPage& page, date::year_month month) {
    MonthPage(canvas, page, month).draw();
}

}  // namespace tw
