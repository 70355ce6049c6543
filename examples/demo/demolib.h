// DEMOLIB.DLL: what the demo program asks of its library.
#pragma once

#ifdef DEMOLIB_BUILD
#define DEMOLIB_API __declspec(dllexport)
#else
#define DEMOLIB_API __declspec(dllimport)
#endif

extern "C" {
// The greeting the program shows, and the library's version as "major.minor".
DEMOLIB_API const wchar_t* __stdcall DemoGreeting();
DEMOLIB_API const wchar_t* __stdcall DemoLibVersion();
}
