// Floating-point to_chars and from_chars with the standard's results, for standard libraries that
// lack them (libc++ before 20 has no floating from_chars; emscripten's also no to_chars).
#pragma once

#include <charconv>
#include <system_error>

namespace compat {

// The shortest text that reads back as the same value, as std::to_chars(first, last, value).
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
// As std::to_chars(first, last, value, format, precision) for scientific and fixed.
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision);
// As std::from_chars(first, last, value) in the general format.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

// The portable forms themselves, also where the library has its own, so tests can hold them to it.
namespace portable {
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
}  // namespace portable

}  // namespace compat
