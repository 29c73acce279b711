// The data table files behind "Iso_T", "Iso_Rho" and "Iso_P". The numbers
// come from iso_series.h and isobar.h; these functions write them.
//
// Each file is named prefix + the field text exactly as typed + ".dat" and
// lands in dir. The text is converted before any file is touched, and each
// file is replaced atomically (atomic_file.h): a failure leaves any earlier
// file of that name as it was and no partial table behind. The two isobar
// files are replaced as a unit. Failures leave as exceptions (faults.h): the
// conversion's, the equations', or EFCreateError.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// "IsoT" + text + ".dat": PRee and PNic at rho* = 0.01 .. 0.99.
std::filesystem::path WriteIsothermFile(std::string_view temperatureText, const std::filesystem::path& dir = ".",
                                        std::string_view decimalSeparator = ".");

// "IsoRho" + text + ".dat": pressures and total energies at T* = 0.02 .. 1.98.
std::filesystem::path WriteIsochoreFile(std::string_view densityText, const std::filesystem::path& dir = ".",
                                        std::string_view decimalSeparator = ".");

// "IsoPNic" + text + ".dat", then "IsoPRee" + text + ".dat": for each density,
// the temperature at which the equation's pressure crosses p*. Both files are
// written before either is put in place; if either cannot be written, neither
// target changes.
std::vector<std::filesystem::path> WriteIsobarFiles(std::string_view pressureText,
                                                    const std::filesystem::path& dir = ".",
                                                    std::string_view decimalSeparator = ".");

// The window's message for a file that cannot be created: its name and the
// system's reason.
std::string CannotCreateMessage(const std::filesystem::path& target, int errorNumber);
