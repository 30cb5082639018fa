#pragma once

// The system's values that user labels insert, one file per system (SystemValuesPosix.cpp,
// SystemValuesWin32.cpp).

#include <ctime>
#include <string>

namespace vl::sys {

// The machine's owner: the account's full name here, the registered owner on Windows.
std::u16string OwnerName();
// The registered organisation; where the system has none, the environment's ORGANIZATION.
std::u16string OrganizationName();
// time in the named locale's short date or time format; an unknown name takes the "C" formats.
std::u16string LocaleText(const std::tm& time, const std::string& locale, bool date);
std::tm LocalTime(std::time_t time);

} // namespace vl::sys
