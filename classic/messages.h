// The texts a user reads when a calculation or a file fails: the window's
// error box and ljstate's standard error show the same words, so they are
// kept here and nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace messages {

// The three floating-point faults of the arithmetic.
inline constexpr std::string_view kInvalidOperation = "不正な浮動小数点数演算命令";
inline constexpr std::string_view kDivisionByZero = "0 による浮動小数点数除算";
inline constexpr std::string_view kOverflow = "浮動小数点数のオーバーフロー";

// "'<text>' は浮動小数点数ではありません": a field text that is not a number.
inline std::string NotANumber(std::string_view text) {
    constexpr std::string_view kTail = "' は浮動小数点数ではありません";
    std::string message;
    message.reserve(1 + text.size() + kTail.size());
    message += '\'';
    message += text;
    message += kTail;
    return message;
}

// "ファイル '<name>' を作成できません: <reason>": a data file that could not
// be created, written or put in place, with the system's reason.
inline std::string CannotCreateFile(std::string_view fileName, std::string_view reason) {
    std::string message = "ファイル '";
    message += fileName;
    message += "' を作成できません: ";
    message += reason;
    return message;
}

}  // namespace messages
