#pragma once
// The report format text: a layout as the one string the host's "RP " and
// "FM 0," commands take, e.g. "%#NPMD:X,Y,TP".

#include <string>

#include "inspection/report_layout.h"

namespace kenvar::inspection {

std::string ReportFormatText(const ReportLayout& layout);

}  // namespace kenvar::inspection
