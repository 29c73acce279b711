// The exception family in which the window's calculations and files fail. A
// handler of the window lets these leave; the application shows the message
// in its error box. Callers that speak to users in their own words read the
// kind of failure and its details (english_failures.h does so for ljstate and
// the Python module).
//
// The arithmetic reports its faults by kind (FaultKind); the words the user
// reads for each kind live in messages.h with every other message text.
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "classic/messages.h"

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A field text that is not a number; text() is the field's text.
class EConvertError : public Exception {
public:
    EConvertError(std::string message, std::string_view text) : Exception(std::move(message)), text_(text) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Floating-point faults: an invalid operation, a division of a non-zero number
// by zero, a result above the double range.
enum class FaultKind { kInvalidOperation, kDivisionByZero, kOverflow };

constexpr std::string_view FaultMessage(FaultKind kind) {
    switch (kind) {
        case FaultKind::kDivisionByZero: return messages::kDivisionByZero;
        case FaultKind::kOverflow: return messages::kOverflow;
        case FaultKind::kInvalidOperation: break;
    }
    return messages::kInvalidOperation;
}

// Any of the three faults; Kind() tells which.
class EFloatingPointFault : public Exception {
public:
    FaultKind Kind() const noexcept { return kind_; }

protected:
    explicit EFloatingPointFault(FaultKind kind) : Exception(std::string(FaultMessage(kind))), kind_(kind) {}

private:
    FaultKind kind_;
};

class EInvalidOp : public EFloatingPointFault {
public:
    EInvalidOp() : EFloatingPointFault(FaultKind::kInvalidOperation) {}
};

class EZeroDivide : public EFloatingPointFault {
public:
    EZeroDivide() : EFloatingPointFault(FaultKind::kDivisionByZero) {}
};

class EOverflow : public EFloatingPointFault {
public:
    EOverflow() : EFloatingPointFault(FaultKind::kOverflow) {}
};

// Throws the exception of a fault kind: EInvalidOp, EZeroDivide or EOverflow.
[[noreturn]] inline void ThrowFault(FaultKind kind) {
    switch (kind) {
        case FaultKind::kDivisionByZero: throw EZeroDivide();
        case FaultKind::kOverflow: throw EOverflow();
        case FaultKind::kInvalidOperation: break;
    }
    throw EInvalidOp();
}

// A data file that could not be created, written or put in place: the file
// and the system's error number beside the message.
class EFCreateError : public Exception {
public:
    EFCreateError(std::string message, std::filesystem::path target, int errorNumber)
        : Exception(std::move(message)), target_(std::move(target)), errorNumber_(errorNumber) {}
    const std::filesystem::path& target() const { return target_; }
    int errorNumber() const { return errorNumber_; }

private:
    std::filesystem::path target_;
    int errorNumber_;
};
