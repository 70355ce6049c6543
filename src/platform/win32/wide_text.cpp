/*
 * Converts text between CP1252 bytes and UTF-16 in two passes per call: the first asks Windows for
 * the length it needs with a null buffer, the second fills a string of exactly that size. Empty
 * input, or a first pass that reports no length, gives an empty result.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace setup::win32 {

namespace {

constexpr UINT kCp1252 = 1252;

// Without this flag Windows maps characters that CP1252 lacks to similar ones ("ł" to "l").
constexpr DWORD kExactOnly = WC_NO_BEST_FIT_CHARS;

}  // namespace

std::wstring Wide(std::string_view cp1252) {
  if (cp1252.empty()) return {};
  const int length = static_cast<int>(cp1252.size());
  const int needed = MultiByteToWideChar(kCp1252, 0, cp1252.data(), length, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring out(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(kCp1252, 0, cp1252.data(), length, out.data(), needed);
  return out;
}

std::optional<std::wstring> WideName(std::string_view cp1252) {
  if (cp1252.find('\0') != std::string_view::npos) return std::nullopt;
  return Wide(cp1252);
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int length = static_cast<int>(utf16.size());
  // The "?" here is the default character that stands in for each UTF-16 character CP1252 lacks.
  const int needed =
      WideCharToMultiByte(kCp1252, kExactOnly, utf16.data(), length, nullptr, 0, "?", nullptr);
  if (needed <= 0) return {};
  std::string out(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(kCp1252, kExactOnly, utf16.data(), length, out.data(), needed, "?", nullptr);
  return out;
}

std::string NarrowZ(const wchar_t* utf16) {
  return utf16 == nullptr ? std::string() : Narrow(std::wstring_view(utf16));
}

bool FitsCp1252(std::wstring_view utf16) {
  if (utf16.empty()) return true;
  BOOL lost = FALSE;
  const int length = static_cast<int>(utf16.size());
  const int needed =
      WideCharToMultiByte(kCp1252, kExactOnly, utf16.data(), length, nullptr, 0, "?", &lost);
  // For example "Łódź" has Ł, which CP1252 lacks, so the first pass sets `lost` and the text does
  // not fit; the round trip through Narrow and Wide must also give back exactly the same
  // characters.
  return needed > 0 && !lost && Wide(Narrow(utf16)) == utf16;
}

}  // namespace setup::win32
