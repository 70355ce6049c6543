// The Windows error codes of the failures the simulated machine models, with the texts Windows
// gives for them, shared by its file system and its registry.
#pragma once

#include <cstdint>

namespace setup::sim {

// The reasons Windows gives for the failures the machine models, numbered as Windows numbers
// them, so a log written on the simulated machine reads like one written on Windows.
inline constexpr std::uint32_t kFileNotFound = 2;
inline constexpr std::uint32_t kPathNotFound = 3;
inline constexpr std::uint32_t kAccessDenied = 5;
inline constexpr std::uint32_t kInvalidParameter = 87;
inline constexpr std::uint32_t kSharingViolation = 32;
inline constexpr std::uint32_t kInvalidName = 123;
inline constexpr std::uint32_t kAlreadyExists = 183;
inline constexpr std::uint32_t kFilenameExcedRange = 206;

inline const char* ReasonText(std::uint32_t code) {
  switch (code) {
    case kFileNotFound:
      return "The system cannot find the file specified.";
    case kPathNotFound:
      return "The system cannot find the path specified.";
    case kAccessDenied:
      return "Access is denied.";
    case kSharingViolation:
      return "The process cannot access the file because it is being used by another process.";
    case kInvalidParameter:
      return "The parameter is incorrect.";
    case kInvalidName:
      return "The filename, directory name, or volume label syntax is incorrect.";
    case kFilenameExcedRange:
      return "The filename or extension is too long.";
    case kAlreadyExists:
      return "Cannot create a file when that file already exists.";
    default:
      return "";
  }
}

}  // namespace setup::sim
