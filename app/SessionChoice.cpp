#include "app/SessionChoice.h"

#include <QMessageBox>

#include <cstdlib>
#include <cstring>

#include "adapters/qt/QtToolkit.h"
#include "adapters/wayland/DisplayProbe.h"
#include "adapters/wayland/WaylandInput.h"
#include "adapters/wayland/WaylandModule.h"
#include "adapters/x11/X11FullScreenProbe.h"
#include "adapters/x11/X11Input.h"

std::string ChooseQtPlatform() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (chosen && *chosen) {
    const bool xcb = std::strcmp(chosen, "xcb") == 0;
    const bool wayland = std::strcmp(chosen, "wayland") == 0;
    if (!xcb && !wayland) return {};  // offscreen and the like: Qt's own concern
    if (xcb && CanReachX11Display()) return {};
    if (wayland && CanReachWaylandDisplay()) return {};
  }
  if (CanReachX11Display()) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return {};
  }
  if (CanReachWaylandDisplay()) {
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    return {};
  }
  return "rsitempolino: no display to show windows on: neither DISPLAY nor WAYLAND_DISPLAY "
         "names one that can be reached";
}

SessionInput CreateSessionInput() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!wayland || !*wayland) return {CreateX11Input(), true};
  WaylandInput source = CreateWaylandInput();
  if (source.input) return {std::move(source.input), true};
  return {CreateClockOnlyInput(), false};
}

std::unique_ptr<IFullScreenProbe> CreateSessionFullScreenProbe() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) {
    if (const WaylandEntries* module = LoadWaylandModule())
      if (auto probe = module->createFullScreenProbe()) return probe;
  }
  return CreateX11FullScreenProbe();
}

std::string ActivationTokenForShow() {
  std::string token;
  if (const char* t = std::getenv("XDG_ACTIVATION_TOKEN"); t && *t) token = t;
  unsetenv("XDG_ACTIVATION_TOKEN");
  if (!token.empty()) return token;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!wayland || !*wayland) return {};
  if (const WaylandEntries* module = LoadWaylandModule()) return module->requestActivationToken();
  return {};
}

void ForgetLaunchToken() { unsetenv("XDG_ACTIVATION_TOKEN"); }

void ShowActivityNotSeen() {
  auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(kProgramTitle),
                              QString::fromUtf8(kActivityNotSeen), QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}
