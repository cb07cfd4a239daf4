#pragma once

#include <string>
#include <vector>

/// Texts of the library: UTF-8 and UTF-16, command lines and what of them may be logged.
namespace VXC {

std::u16string ToUtf16(const std::string& utf8);
/// What is not valid UTF-16 becomes U+FFFD.
std::string ToUtf8(const std::u16string& utf16);
/// A null text is empty.
inline std::string Text(const char* text) {
    return text ? text : "";
}

/// The words of a command line, as a shell would hand them to the program: blanks separate them, double quotation
/// marks group and are removed, and a doubled one inside a quoted value stands for itself.
std::vector<std::string> SplitCommandLine(const std::string& line);

/// The mask that stands for a password in the log.
inline constexpr char kPasswordMask[] = "***";
/// The line with the value behind every switch whose name holds "password" (such as "-Password", "-DBPassword")
/// replaced by the mask.
std::string HidePasswords(const std::string& line);

} // namespace VXC
