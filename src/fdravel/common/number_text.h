// Numbers as the tools write and read them: the shortest text that reads back
// as the same double, and a reader that takes "." whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace fdravel {

// The shortest text that reads back as x (std::to_chars) as it stands: "-0",
// "inf" and "nan" included. For messages, which must show any number given.
std::string ShortestText(double x);

// The shortest text that reads back as x (std::to_chars), with "-0" written
// as "0"; nothing for a value that is not finite, so that a table shows an
// empty field there.
void AppendNumber(std::string& out, double x);
std::string NumberText(double x);

// A number read with "." whatever the locale, blanks and tabs around and a
// leading "+" allowed. Throws InputError (fluid_state_checks.h), the text
// shown escaped: "<what> = '<text>' is not a number", with ": the decimal
// separator is '.'" where the text would read with points for its commas
// ("0,8"), and "<what> = '<text>' is out of range: ..." for a number beyond
// the double range ("1e400", "1e-400").
double ReadNumber(std::string_view text, std::string_view what);

}  // namespace fdravel
