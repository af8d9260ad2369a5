#include "adapters/win32/native/NativeAccessible.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <oleacc.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace native {
namespace {

HWND H(Handle h) { return reinterpret_cast<HWND>(h); }

// The interface's identity, spelled out: the import library's symbol for it
// is not data when linked statically.
const GUID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr UINT_PTR kSubclassId = 0x7A11;

struct Annotation {
  bool annotated = false;  // a role, name and value of its own
  AccessibleDesign design;
  bool leftOut = false;
  bool link = false;
};

std::map<HWND, Annotation>& Annotations() {
  static std::map<HWND, Annotation> annotations;
  return annotations;
}

Annotation* Of(HWND h) {
  const auto it = Annotations().find(h);
  return it == Annotations().end() ? nullptr : &it->second;
}

BSTR Bstr(const std::string& text) {
  const int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  BSTR b = ::SysAllocStringLen(nullptr, static_cast<UINT>(n));
  if (b && n > 0) ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), b, n);
  return b;
}

bool IsSelf(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }

long RoleOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Alert: return ROLE_SYSTEM_ALERT;
    case AccessibleRole::Dialog: return ROLE_SYSTEM_DIALOG;
    case AccessibleRole::ProgressBar: return ROLE_SYSTEM_PROGRESSBAR;
    case AccessibleRole::Link: return ROLE_SYSTEM_LINK;
    case AccessibleRole::StaticText: break;
  }
  return ROLE_SYSTEM_STATICTEXT;
}

void Press(HWND label) {
  ::SendMessageA(::GetParent(label), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(label), STN_CLICKED),
                 reinterpret_cast<LPARAM>(label));
}

// The system's own object for the window's client area, with the role, the
// name, the value and the state our annotation gives.
class Annotated : public IAccessible, public IOleWindow {
 public:
  Annotated(HWND h, IAccessible* standard) : h_(h), std_(standard) {}
  virtual ~Annotated() { std_->Release(); }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kIAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    if (iid == IID_IOleWindow) {
      *out = static_cast<IOleWindow*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }

  // IOleWindow: the window the object stands for.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = h_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: screen readers call the interface directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    if (n) *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return std_->get_accParent(p); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* n) override {
    // A bar's copy of a word is read as the bar's name, not again.
    if (IsBar() && n) {
      *n = 0;
      return S_OK;
    }
    return std_->get_accChildCount(n);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** c) override {
    if (IsBar()) return E_INVALIDARG;
    return std_->get_accChild(id, c);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override {
    const AccessibleDesign* d = Design();
    if (!d || !d->name || !IsSelf(id)) return std_->get_accName(id, name);
    if (!name) return E_POINTER;
    *name = Bstr(d->name());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* value) override {
    const AccessibleDesign* d = Design();
    if (!d || !d->value || !IsSelf(id)) return std_->get_accValue(id, value);
    if (!value) return E_POINTER;
    *value = Bstr(d->value());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* text) override {
    return std_->get_accDescription(id, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override {
    const AccessibleDesign* d = Design();
    if (!d || !IsSelf(id)) return std_->get_accRole(id, role);
    if (!role) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = RoleOf(d->role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override {
    const HRESULT hr = std_->get_accState(id, state);
    const Annotation* a = Of(h_);
    if (FAILED(hr) || !a || !IsSelf(id) || !state || state->vt != VT_I4) return hr;
    if (a->leftOut) state->lVal |= STATE_SYSTEM_INVISIBLE;
    if (a->link) {
      state->lVal |= STATE_SYSTEM_LINKED | STATE_SYSTEM_FOCUSABLE;
      if (::GetFocus() == h_) state->lVal |= STATE_SYSTEM_FOCUSED;
    }
    if (a->annotated && a->design.role == AccessibleRole::ProgressBar)
      state->lVal |= STATE_SYSTEM_READONLY;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* help) override {
    return std_->get_accHelp(id, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT id, LONG* topic) override {
    return std_->get_accHelpTopic(file, id, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* keys) override {
    return std_->get_accKeyboardShortcut(id, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* id) override { return std_->get_accFocus(id); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* id) override {
    return std_->get_accSelection(id);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* action) override {
    const Annotation* a = Of(h_);
    if (!a || !a->link || !IsSelf(id)) return std_->get_accDefaultAction(id, action);
    if (!action) return E_POINTER;
    *action = ::SysAllocString(L"Jump");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override {
    return std_->accSelect(flags, id);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT id) override {
    return std_->accLocation(x, y, w, h, id);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG dir, VARIANT start, VARIANT* end) override {
    return std_->accNavigate(dir, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* id) override {
    return std_->accHitTest(x, y, id);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
    const Annotation* a = Of(h_);
    if (!a || !a->link || !IsSelf(id)) return std_->accDoDefaultAction(id);
    Press(h_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  bool IsBar() const {
    const AccessibleDesign* d = Design();
    return d && d->role == AccessibleRole::ProgressBar;
  }
  const AccessibleDesign* Design() const {
    const Annotation* a = Of(h_);
    return a && a->annotated ? &a->design : nullptr;
  }

  HWND h_;
  IAccessible* std_;
  ULONG refs_ = 1;
};

// The text's own box within a label, where the focus frame goes.
RECT TextBox(HWND h) {
  RECT rc;
  ::GetClientRect(h, &rc);
  const int n = ::GetWindowTextLengthA(h);
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  ::GetWindowTextA(h, text.data(), n + 1);
  HDC dc = ::GetDC(h);
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(h, WM_GETFONT, 0, 0)));
  RECT box = rc;
  ::DrawTextA(dc, text.c_str(), n, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  ::SelectObject(dc, old);
  ::ReleaseDC(h, dc);
  box.right = std::min(box.right + 1, rc.right);
  box.bottom = std::min(box.bottom + 1, rc.bottom);
  return box;
}

LRESULT CALLBACK AccessibleProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  Annotation* a = Of(h);
  switch (msg) {
    case WM_GETOBJECT:
      if (a && static_cast<DWORD>(lp) == static_cast<DWORD>(OBJID_CLIENT)) {
        IAccessible* standard = nullptr;
        if (SUCCEEDED(::CreateStdAccessibleObject(h, OBJID_CLIENT, kIAccessible,
                                                  reinterpret_cast<void**>(&standard))) &&
            standard) {
          auto* mine = new Annotated(h, standard);
          const LRESULT r = ::LresultFromObject(kIAccessible, wp, static_cast<IAccessible*>(mine));
          mine->Release();
          return r;
        }
      }
      break;
    case WM_GETDLGCODE:
      // A link takes Enter; it is no static text the dialog keys skip.
      if (a && a->link) {
        const auto* m = reinterpret_cast<const MSG*>(lp);
        if (m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_SPACE))
          return DLGC_WANTMESSAGE;
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (a && a->link && (wp == VK_RETURN || wp == VK_SPACE)) {
        if (!(lp & (1L << 30))) Press(h);  // a held key opens once
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (a && a->link) ::InvalidateRect(h, nullptr, TRUE);
      break;
    case WM_PAINT:
      if (a && a->link && ::GetFocus() == h) {
        const LRESULT r = ::DefSubclassProc(h, msg, wp, lp);
        HDC dc = ::GetDC(h);
        const RECT box = TextBox(h);
        ::DrawFocusRect(dc, &box);
        ::ReleaseDC(h, dc);
        return r;
      }
      break;
    case WM_SHOWWINDOW:
      // A break window tells screen readers it has come.
      if (a && a->annotated && a->design.role == AccessibleRole::Alert && wp)
        ::NotifyWinEvent(EVENT_SYSTEM_ALERT, h, OBJID_CLIENT, CHILDID_SELF);
      break;
    case WM_WINDOWPOSCHANGED: {
      // A bar's width is its value.
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
      if (a && a->annotated && a->design.role == AccessibleRole::ProgressBar && pos &&
          !(pos->flags & SWP_NOSIZE))
        ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, h, OBJID_CLIENT, CHILDID_SELF);
      break;
    }
    case WM_NCDESTROY:
      Annotations().erase(h);
      ::RemoveWindowSubclass(h, AccessibleProc, kSubclassId);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(h, msg, wp, lp);
}

Annotation& Annotate(HWND h) {
  // Objects handed to screen readers live in this thread's COM apartment.
  static const bool com = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  (void)com;
  const bool fresh = !Of(h);
  Annotation& a = Annotations()[h];
  if (fresh) ::SetWindowSubclass(h, AccessibleProc, kSubclassId, 0);
  return a;
}

}  // namespace

void SetAccessible(Handle control, AccessibleDesign design) {
  Annotation& a = Annotate(H(control));
  a.annotated = true;
  a.design = std::move(design);
}

void LeaveOutOfReading(Handle control) {
  HWND h = H(control);
  Annotate(h).leftOut = true;
  for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
    LeaveOutOfReading(reinterpret_cast<Handle>(c));
}

void MakeLink(Handle label) {
  HWND h = H(label);
  Annotation& a = Annotate(h);
  a.link = true;
  a.annotated = true;  // named by its text, as the system names it
  a.design = AccessibleDesign{AccessibleRole::Link, nullptr, nullptr};
  ::SetWindowLongA(h, GWL_STYLE, ::GetWindowLongA(h, GWL_STYLE) | WS_TABSTOP);
}

}  // namespace native
