# Cross-compiles the Windows programs with MinGW-w64 for 32-bit x86 (win32 thread model).
# The win32 thread model: the program runs on one thread and uses no std::thread or std::mutex,
# while the posix model's runtime locks its unwinder and exception allocator through
# winpthread, 31 KB linked into Setup.exe (and into every Uninstal.exe) for nothing.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
