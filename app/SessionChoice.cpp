/*
 * Picks, at run time, the Linux services that fit the desktop session and builds them. Small maker
 * functions turn one table row into an object or null, and ChooseRealisation walks the rows until
 * a maker answers, so null here means "try the next row". State passes through the environment:
 * the session is read from it on each call, and the Qt platform is written back to it, which has
 * to happen before QApplication is constructed.
 */
#include "app/SessionChoice.h"

#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>
#include <cstring>

#include "adapters/qt/GnomeInhibitProbe.h"
#include "adapters/qt/QtToolkit.h"
#include "adapters/activity/IdleInput.h"
#include "adapters/wayland/DisplayProbe.h"
#include "adapters/wayland/WaylandInput.h"
#include "adapters/wayland/WaylandModule.h"
#include "adapters/x11/X11Display.h"
#include "adapters/x11/X11FullScreenProbe.h"
#include "adapters/x11/X11Input.h"
#include "app/SessionTable.h"
#include "adapters/qt/QtText.h"

namespace {

// An empty WAYLAND_DISPLAY counts as unset, so it gives X11.
Session ThisSession() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return wayland && *wayland ? Session::Wayland : Session::X11;
}

// Qt's platform for a row, when its display can be reached.
const char* QtPlatform(Realisation realisation) {
  switch (realisation) {
    case Realisation::QtOnXcb: return CanReachX11Display() ? "xcb" : nullptr;
    case Realisation::QtOnWayland: return CanReachWaylandDisplay() ? "wayland" : nullptr;
    default: return nullptr;
  }
}

std::unique_ptr<IInput> MakeInput(Realisation realisation) {
  switch (realisation) {
    case Realisation::X11Input: return CreateX11Input();
    case Realisation::CompositorIdle: return CreateWaylandInput().input;
    case Realisation::ClockOnly: return CreateClockOnlyInput();
    default: return nullptr;
  }
}

std::unique_ptr<IFullScreenProbe> MakeFullScreenProbe(Realisation realisation) {
  switch (realisation) {
    // On Wayland the table tries these cases in the order written here; a module that does not
    // load gives null and moves the walk on to the next row.
    case Realisation::ForeignToplevelList:
      if (const WaylandEntries* module = LoadWaylandModule()) return module->createFullScreenProbe();
      return nullptr;
    case Realisation::PlasmaWindowList:
      if (const WaylandEntries* module = LoadWaylandModule())
        return module->createPlasmaWindowProbe();
      return nullptr;
    case Realisation::GnomeIdleInhibitor:
      return ConnectGnomeInhibitProbe(CreateX11FullScreenProbe());
    case Realisation::X11FullScreen: return CreateX11FullScreenProbe();
    default: return nullptr;
  }
}

}  // namespace

std::string ChooseQtPlatform() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (chosen && *chosen) {
    const bool xcb = std::strcmp(chosen, "xcb") == 0;
    const bool wayland = std::strcmp(chosen, "wayland") == 0;
    if (!xcb && !wayland) return {};  // offscreen and the like: Qt's own concern
    // An explicit xcb or wayland stands only if its display can be reached. Otherwise control
    // falls through to the table: with "wayland" set but only an X server reachable, the result is
    // xcb.
    if (QtPlatform(xcb ? Realisation::QtOnXcb : Realisation::QtOnWayland)) return {};
  }
  if (const char* platform = ChooseRealisation<const char*>(Platform::Linux, ThisSession(),
                                                            Concern::Windows, QtPlatform)) {
    // The 1 overwrites an existing value, needed when an explicit choice has just proved
    // unreachable.
    setenv("QT_QPA_PLATFORM", platform, 1);
    return {};
  }
  return "rsitempolino: " + tx("no display to show windows on: neither DISPLAY nor "
                               "WAYLAND_DISPLAY names one that can be reached");
}

SessionInput CreateSessionInput() {
  const SessionRow* row = nullptr;
  auto input = ChooseRealisation<std::unique_ptr<IInput>>(Platform::Linux, ThisSession(),
                                                          Concern::Activity, MakeInput, &row);
  // On Wayland without an idle source the walk ends at the ClockOnly row, so seen is false; row
  // stays null if no maker answered, hence the check before it is read.
  return {std::move(input), row && row->realisation != Realisation::ClockOnly};
}

std::unique_ptr<IFullScreenProbe> CreateSessionFullScreenProbe() {
  return ChooseRealisation<std::unique_ptr<IFullScreenProbe>>(
      Platform::Linux, ThisSession(), Concern::FullScreen, MakeFullScreenProbe);
}

std::unique_ptr<IOverlayShell> ConnectSessionOverlayShell() {
  // The topmost windows' row makes nothing: the toolkit's windows need no shell.
  return ChooseRealisation<std::unique_ptr<IOverlayShell>>(
      Platform::Linux, ThisSession(), Concern::BreakFront, [](Realisation realisation) {
        const WaylandEntries* module =
            realisation == Realisation::OverlayLayer ? LoadWaylandModule() : nullptr;
        return module ? module->connectOverlayShell() : nullptr;
      });
}


std::string ActivationTokenForShow() {
  // The token is copied before unsetenv, since the pointer from getenv may not outlive the
  // variable.
  std::string token;
  if (const char* t = std::getenv("XDG_ACTIVATION_TOKEN"); t && *t) token = t;
  unsetenv("XDG_ACTIVATION_TOKEN");
  if (!token.empty()) return token;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!wayland || !*wayland) return {};
  if (const WaylandEntries* module = LoadWaylandModule()) return module->requestActivationToken();
  return {};
}

// main calls this after Acquire, whose request callback reads the same variable.
void ForgetLaunchToken() { unsetenv("XDG_ACTIVATION_TOKEN"); }

void ShowActivityNotSeen() {
  auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(kProgramTitle),
                              qtx(kActivityNotSeen), QMessageBox::Ok);
  box->button(QMessageBox::Ok)->setText(qtx("OK"));
  // No one keeps the pointer: the box frees itself when closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}
