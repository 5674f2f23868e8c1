// Stands in for the maker's earlier product in the tests: a windowless program that does
// nothing until it is ended.

#include <windows.h>

int WINAPI wWinMain(HINSTANCE /*instance*/,
                    HINSTANCE /*previous*/,
                    PWSTR /*command_line*/,
                    int /*show*/) {
  Sleep(INFINITE);
  return 0;
}
