// Setup.exe's own definitions of the few C++ runtime routines whose library versions weigh far
// more than their use here. Setup.exe is copied into every installation as its uninstaller, so
// every kilobyte of it is paid once per installed program.
//
// - The library's terminate handler prints the uncaught exception's demangled type to the
//   standard error stream, which a window program does not have; it brings the whole demangler
//   (46 KB). Setup ends as the library's handler ends after its message: abort().
// - The library's routines that throw the standard exceptions of the containers and strings
//   (length_error, out_of_range, logic_error, ...) build exception objects whose texts live in
//   strings of the old reference-counted kind; those and what they draw in are 67 KB. No
//   part of Setup catches these types: they mean a size beyond any memory or a fault of the
//   program. They are thrown here as std::bad_alloc (sizes beyond what can be allocated) or as
//   one plain exception with the library's text, which every handler of std::exception sees as
//   before.
//
// Every routine the linked program needs from that part of the library is defined here: were
// one missing, the library's object would come in with all of them, and the link would fail on
// the duplicates rather than quietly grow.
#include <cstdlib>
#include <exception>
#include <new>

namespace {

class LibraryError : public std::exception {
 public:
  explicit LibraryError(const char* text) : text_(text) {}
  const char* what() const noexcept override { return text_; }

 private:
  const char* text_;
};

}  // namespace

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_alloc(); }
void __throw_length_error(const char*) { throw bad_alloc(); }
void __throw_logic_error(const char* text) { throw LibraryError(text); }
void __throw_out_of_range(const char* text) { throw LibraryError(text); }
void __throw_out_of_range_fmt(const char* format, ...) { throw LibraryError(format); }
void __throw_invalid_argument(const char* text) { throw LibraryError(text); }

}  // namespace std
