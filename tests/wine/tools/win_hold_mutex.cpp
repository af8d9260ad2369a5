// Holds a named mutex, as a running copy of the program does, without any
// window to answer a later start: prints "held" and keeps it until its
// standard input ends.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  HANDLE mutex = CreateMutexA(nullptr, FALSE, argv[1]);
  if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) return 1;
  std::puts("held");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  CloseHandle(mutex);
  return 0;
}
