#include "platform/format_settings.h"

#include <QLocale>

namespace {

std::string SystemDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

LocaleReader& Reader() {
    static LocaleReader reader;
    return reader;
}

std::string& Separator() {
    static std::string separator = ".";
    return separator;
}

}  // namespace

const std::string& DecimalSeparator() { return Separator(); }

void RefreshFormatSettings() {
    std::string separator = Reader() ? Reader()() : SystemDecimalSeparator();
    Separator() = separator.empty() ? "." : std::move(separator);
}

void SetLocaleReader(LocaleReader reader) { Reader() = std::move(reader); }
