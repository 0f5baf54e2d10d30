#include "support/forecast_service.h"

namespace tw::test {

ForecastService::ForecastService(const std::string& dir) : data(dir) {
    fillSubregionNameTable(*tables);
    buildProgramTables(*tables);
}

ReportOutcome runReportInto(const ForecastContext& context, const ReportRequest& request) {
    StringSink sink;
    ReportOutcome o;
    try {
        const ReportResult result = runReport(context, request, sink);
        o.bytes = result.graphPng ? *result.graphPng : sink.text();
    } catch (const RequestFailure& f) {
        const bool usage = f.kind() == FailureKind::BAD_REQUEST ||
                           f.kind() == FailureKind::NO_SUCH_STATION ||
                           f.kind() == FailureKind::DAMAGED_DATA;
        o.status = usage ? 2 : 1;
        o.error = f.what();
    }
    return o;
}

TimeChoice dayChoice(int year, unsigned month, unsigned day) {
    return TimeChoice{TimeChoice::Kind::DATE,
                      date::year_month_day{date::year{year}, date::month{month}, date::day{day}},
                      {},
                      {}};
}

}  // namespace tw::test
