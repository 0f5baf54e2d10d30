#include "modules/calendar_module.h"
#include "modules/drawing_module.h"
#include "modules/http_module.h"
#include "modules/module_loader.h"
#include "modules/terminal_module.h"

namespace tw {

const TerminalModule& terminalModule() {
    static const auto* module = static_cast<const TerminalModule*>(loadModule("terminal"));
    return *module;
}

const CalendarModule& calendarModule() {
    static const auto* module = static_cast<const CalendarModule*>(loadModule("calendar"));
    return *module;
}

const DrawingModule& drawingModule() {
    static const auto* module = static_cast<const DrawingModule*>(loadModule("drawing"));
    return *module;
}

const HttpModule& httpModule() {
    static const auto* module = static_cast<const HttpModule*>(loadModule("http"));
    return *module;
}

}  // namespace tw
