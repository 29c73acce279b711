// The regional number format the text conversions read: the decimal
// separator of the user's settings ("." where none is set). The application
// object reads it at start and again whenever the system announces changed
// regional settings.
#pragma once

#include <functional>
#include <string>

// The decimal separator as last read, UTF-8.
const std::string& DecimalSeparator();

// Reads the settings again.
void RefreshFormatSettings();

// Where the settings come from: by default the system locale. A test may
// put its own reader in place; an empty function restores the system's.
using LocaleReader = std::function<std::string()>;
void SetLocaleReader(LocaleReader reader);
