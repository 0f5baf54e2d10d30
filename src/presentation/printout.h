#pragma once
// The prediction as a plain-text listing for the printer device.
#include <string>
#include <vector>

#include "console/printer.h"
#include "presentation/prediction_table.h"

namespace tw {

// The listing in the pieces the printer receives between one open and its close: the heading,
// then each requested day with any month title after it. Lines end with '\n'.
std::vector<std::string> buildPrintout(const TableContext& context);

// Opens, writes and closes the printer once per piece; every open appends. False as soon as the
// destination cannot be opened or written (the rest is not tried).
bool printPredictionTable(Printer& printer, const TableContext& context);

}  // namespace tw
