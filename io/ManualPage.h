#pragma once

#include <string>

namespace ostivo {

// The program's manual, written once and given in the three forms it is read in: the manual page
// (roff, installed as ostivo.1), the terminal's --help text and the HTML the Help > Manual
// window shows. `version` goes into the page's header and the help's first line.
std::string ManualRoff(const std::string& version);
std::string ManualHtml(const std::string& version);

// What --help prints: the synopsis, every option and the exit statuses. `exportOnly` leaves out
// what concerns the windows alone (ostivo export --help).
std::string HelpText(const std::string& version, bool exportOnly);

}  // namespace ostivo
