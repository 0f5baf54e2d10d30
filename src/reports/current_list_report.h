#pragma once
// The current stations `stations --currents` lists: text for people, csv and json for programs.
#include <string>
#include <vector>

#include "stations/current_choice.h"

namespace tw {

// withDistance: a column of each station's distance (from a position asked for).
std::string writeCurrentListText(const std::vector<ChosenCurrent>& rows, bool withDistance);
std::string writeCurrentListCsv(const std::vector<ChosenCurrent>& rows);
std::string writeCurrentListJson(const std::vector<ChosenCurrent>& rows);

}  // namespace tw
