// Presses and releases keys through SendInput: each argument a virtual-key
// code in decimal. Input made this way counts as the user's for the
// program's key-state queries, as typing would.
#include <windows.h>

#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  std::vector<INPUT> inputs;
  for (int i = 1; i < argc; ++i) {
    const WORD vk = static_cast<WORD>(std::atoi(argv[i]));
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = vk;
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(down);
    inputs.push_back(up);
  }
  if (inputs.empty()) return 2;
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  return sent == inputs.size() ? 0 : 1;
}
