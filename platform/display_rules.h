// Two text rules of the application object.
#pragma once

#include <string>
#include <string_view>

// The text of the error box for an exception's message: the message, with
// "." appended when it is not empty and its last character is greater than
// "." in byte order. Every non-ASCII character counts as greater (in UTF-8 its
// last byte is at least 0x80), so a message ending in a letter, a digit, ":"
// or a Japanese character gets a "."; one ending in ".", ")", "!", "'", a blank
// or any other character at or below "." stays as it is.
std::string ErrorBoxText(std::string_view message);

// The application title from the program file's name: the name without its
// directory, cut at its first ".", every letter after the first character
// turned to lower case; the first character stays as it is.
std::string ApplicationTitleFromFileName(std::string_view fileName);
