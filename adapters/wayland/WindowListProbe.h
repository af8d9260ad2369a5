#pragma once
// The full-screen test over a compositor's window list, shared by the lists
// of the different compositors. The list is read afresh for each question (a
// break that is due) on a connection of its own, closed again after it: a
// connection kept open would be told of every title and focus change on the
// desktop, all day.
#include <cstdint>

#include "platform/FullScreenProbe.h"

struct wl_display;
struct wl_registry;

class WindowListProbe : public IFullScreenProbe {
 public:
  ~WindowListProbe() override;

  // Whether the compositor offers the list; the windows are not read.
  bool Offered();

  // A compositor that cannot be reached tells nothing: never full-screen.
  bool ActiveWindowIsFullScreen() override;

 protected:
  // Binds the list's global when the registry names it.
  virtual void Global(wl_registry* registry, uint32_t name, const char* interface,
                      uint32_t version) = 0;
  // Whether the list's global was bound.
  virtual bool Bound() const = 0;
  // Asks for the windows and their states (round trips on display()).
  virtual bool ReadWindows() = 0;
  virtual bool AnyActiveFullScreen() const = 0;
  // Destroys what Global and ReadWindows made, before the connection goes.
  virtual void Release() = 0;

  wl_display* display() const { return display_; }

 private:
  bool Open();
  void Close();

  static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version);
  static void OnGlobalRemove(void*, wl_registry*, uint32_t);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
};
