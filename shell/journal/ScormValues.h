#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The forms of the values a course page reports through the run-time interface, as the two
// editions of the interface define them. A value is checked here before it is kept: what a
// page writes is stored as text and shown to the teacher, never run.
namespace journal::values {

// Whether the value is one of a vocabulary's words.
bool oneOf(std::string_view value, std::initializer_list<std::string_view> words);
// A string of at most `most` characters (UTF-8 code points, as the interface counts them).
bool isCharacterString(std::string_view value, std::size_t most);
// 1.2's CMIDecimal and 2004's real(10,7): an optionally signed decimal number.
std::optional<double> decimal(std::string_view value);
// 1.2's CMITimespan: HHHH:MM:SS.SS (hours of two to four digits, seconds with up to two decimals).
std::optional<double> timespanSeconds(std::string_view value);
// 1.2's CMITime: HH:MM:SS with up to two decimals, a time of day.
bool isTimeOfDay(std::string_view value);
// 2004's timeinterval: ISO 8601's duration, as P1Y2M3DT4H5M6.7S (the seconds to two decimals).
std::optional<double> intervalSeconds(std::string_view value);
// 2004's time: ISO 8601's date and time, YYYY[-MM[-DD[Thh[:mm[:ss[.s]]]]]] with an optional zone.
bool isDateTime(std::string_view value);
// 1.2's CMIIdentifier: at most 255 characters, none of them blank.
bool isIdentifier12(std::string_view value);
// 2004's long_identifier_type: at most 4000 characters, none blank, not empty.
bool isIdentifier2004(std::string_view value);
// 2004's localized_string_type: an optional {lang=xx} and at most `most` characters.
bool isLocalizedString(std::string_view value, std::size_t most);

// The number's text as the interface writes it: no exponent, no trailing zeros.
std::string decimalText(double number);

}  // namespace journal::values
