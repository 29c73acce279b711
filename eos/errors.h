// The exception family every calculation failure travels in. A handler of the
// window lets these leave; the application shows the message in its error box.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A field text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Floating-point faults: an invalid operation, a division of a non-zero number
// by zero, a result above the double range.
class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("不正な浮動小数点数演算命令") {}
};

class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("0 による浮動小数点数除算") {}
};

class EOverflow : public Exception {
public:
    EOverflow() : Exception("浮動小数点数のオーバーフロー") {}
};

// A data file that could not be created, written or put in place.
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};
