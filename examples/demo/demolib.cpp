/*
 * Defines DEMOLIB_BUILD before the header, so both functions are exported; each returns a constant
 * wide string.
 */
#define DEMOLIB_BUILD
#include "demolib.h"

const wchar_t* __stdcall DemoGreeting() {
  return L"Willkommen bei Demo!\r\n\r\nDiese Anwendung wurde mit dem Setup-Programm installiert. "
         L"Ihre Bibliothek DEMOLIB.DLL liegt im Windows-Verzeichnis.";
}

const wchar_t* __stdcall DemoLibVersion() { return L"1.0"; }
