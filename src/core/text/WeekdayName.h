#pragma once

#include "core/base/Calendar.h"
#include "core/base/Date.h"

#include <string>

namespace quillbrook {

// The narrow name of the date's weekday in the calendar's time zone and the locale ("en": "M"
// for Monday; "es": "X" for miércoles), in upper case. Empty when the text library has no
// pattern for the locale.
std::string narrowWeekdayName(Date date, const Calendar& calendar, const std::string& localeId);

} // namespace quillbrook
