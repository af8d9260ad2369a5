/*
 * Turns live window handles into plain records by asking each window for its accessibility object.
 * ReadAloud reads the form first and then descends through its child windows, while TabOrder
 * follows the dialog manager's tab ring and keeps only the names. Each object is fetched by
 * ObjectOf, used briefly and released by whoever fetched it. Pending messages are pumped before a
 * reading and after a default action, so results reflect work already queued.
 */
#include "ReadAloud.h"

#include <windows.h>
#include <oleacc.h>

#include <string>

#include "adapters/win32/native/NativeWindow.h"

namespace probe {
namespace {

const GUID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// Takes over the string and frees it, so the caller must not use it again. The length reported
// includes the NUL: "Ok" gives 3 and is cut to 2. If the conversion fails, the one-character
// buffer is cut to an empty string.
std::string Narrow(BSTR b) {
  if (!b) return "";
  const int n = ::WideCharToMultiByte(CP_ACP, 0, b, -1, nullptr, 0, nullptr, nullptr);
  std::string s(n > 0 ? static_cast<std::size_t>(n) : 1, '\0');
  ::WideCharToMultiByte(CP_ACP, 0, b, -1, s.data(), n, nullptr, nullptr);
  s.resize(s.size() - 1);
  ::SysFreeString(b);
  return s;
}

// The caller owns the object returned and must release it. Null means the window gave none.
IAccessible* ObjectOf(HWND h) {
  IAccessible* acc = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                          reinterpret_cast<void**>(&acc))))
    return nullptr;
  return acc;
}

// The roles by names of our own: the system's texts for them are translated.
std::string RoleName(long role) {
  switch (role) {
    case ROLE_SYSTEM_CLIENT: return "client";
    case ROLE_SYSTEM_ALERT: return "alert";
    case ROLE_SYSTEM_DIALOG: return "dialog";
    case ROLE_SYSTEM_STATICTEXT: return "static text";
    case ROLE_SYSTEM_TEXT: return "text";
    case ROLE_SYSTEM_PUSHBUTTON: return "push button";
    case ROLE_SYSTEM_CHECKBUTTON: return "check box";
    case ROLE_SYSTEM_COMBOBOX: return "combo box";
    case ROLE_SYSTEM_PROGRESSBAR: return "progress bar";
    case ROLE_SYSTEM_LINK: return "link";
    default: return "role " + std::to_string(role);
  }
}

// Borrows the object without releasing it. Whatever the object does not supply keeps its default
// in the record.
Read ReadOf(IAccessible* acc, long* children) {
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  Read r;
  BSTR name = nullptr, value = nullptr;
  // S_OK is required because S_FALSE also counts as success but means there is no name.
  if (acc->get_accName(self, &name) == S_OK) r.name = Narrow(name);
  if (acc->get_accValue(self, &value) == S_OK) r.value = Narrow(value);
  VARIANT role, state;
  ::VariantInit(&role);
  ::VariantInit(&state);
  // A role may also be returned as text, and only the numeric form can be looked up.
  if (SUCCEEDED(acc->get_accRole(self, &role)) && role.vt == VT_I4) r.role = RoleName(role.lVal);
  if (SUCCEEDED(acc->get_accState(self, &state)) && state.vt == VT_I4) {
    r.invisible = state.lVal & STATE_SYSTEM_INVISIBLE;
    r.linked = state.lVal & STATE_SYSTEM_LINKED;
  }
  *children = 0;
  acc->get_accChildCount(children);
  r.children = *children;
  return r;
}

void ReadChildren(HWND parent, std::vector<Read>& out) {
  for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    // Tests the child's own style bit. IsWindowVisible would also depend on its parents being
    // shown.
    if (!(::GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE)) continue;
    IAccessible* acc = ObjectOf(c);
    if (!acc) continue;
    long children = 0;
    out.push_back(ReadOf(acc, &children));
    acc->Release();
    // The object is already released, so only the count decides whether to descend. Going down
    // before the next sibling keeps each child's contents right after it.
    if (children > 0) ReadChildren(c, out);
  }
}

}  // namespace

std::vector<Read> ReadAloud(std::uintptr_t form) {
  native::PumpPending();
  std::vector<Read> out;
  HWND h = reinterpret_cast<HWND>(form);
  IAccessible* acc = ObjectOf(h);
  if (!acc) return out;
  long children = 0;
  out.push_back(ReadOf(acc, &children));
  acc->Release();
  ReadChildren(h, out);
  return out;
}

std::vector<std::string> TabOrder(std::uintptr_t form) {
  HWND h = reinterpret_cast<HWND>(form);
  std::vector<std::string> names;
  // With no starting control this gives the first tab stop, or null when there is none, and the
  // loop is then skipped.
  HWND first = ::GetNextDlgTabItem(h, nullptr, FALSE);
  for (HWND c = first; c; c = ::GetNextDlgTabItem(h, c, FALSE)) {
    IAccessible* acc = ObjectOf(c);
    long children = 0;
    // The placeholder keeps the position of a control that has no object.
    names.push_back(acc ? ReadOf(acc, &children).name : "?");
    if (acc) acc->Release();
    // The ring normally ends when the next stop is the first again. The limit ends the loop at 41
    // names should it never come back there.
    if (names.size() > 40 || ::GetNextDlgTabItem(h, c, FALSE) == first) break;
  }
  return names;
}

bool DoDefaultAction(std::uintptr_t control) {
  IAccessible* acc = ObjectOf(reinterpret_cast<HWND>(control));
  if (!acc) return false;
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const bool done = acc->accDoDefaultAction(self) == S_OK;
  acc->Release();
  // Lets messages posted by the action be handled before the caller looks at its effect.
  native::PumpPending();
  return done;
}

}  // namespace probe
