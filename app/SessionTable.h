#pragma once
// Which realisation of each platform service a desktop session gets, in one
// table read top to bottom: for each concern, the first row of the platform
// and the session whose need is met at run time wins.
#include <memory>

enum class Platform { Linux, Windows };

// What the environment says of the desktop.
enum class Session {
  Any,      // every session of the platform
  X11,      // WAYLAND_DISPLAY unset: an X server's session
  Wayland,  // WAYLAND_DISPLAY set, even with Xwayland beside it (which sees
            // only its own windows' input)
};

enum class Concern {
  Windows,     // the toolkit's windows, timers and message boxes
  Activity,    // the detector's cursor and keys
  FullScreen,  // whether the active window is full-screen
  Tray,        // the notification-area icon
  BreakFront,  // how the break windows come above every other window
};

enum class Realisation {
  QtOnXcb, QtOnWayland, Win32Windows,                   // Windows
  X11Input, CompositorIdle, ClockOnly, Win32Input,      // Activity
  ForeignToplevelList, X11FullScreen, Win32FullScreen,  // FullScreen
  PlasmaWindowList, GnomeIdleInhibitor,                 // FullScreen
  StatusNotifierItem, XEmbedIcon, Win32NotifyIcon,      // Tray
  NoTrayHost,                                           // Tray
  OverlayLayer, TopmostWindows,                         // BreakFront
};

struct SessionRow {
  Platform platform;
  Session session;
  Concern concern;
  const char* needs;  // what must be there at run time
  Realisation realisation;
};

inline constexpr SessionRow kSessionTable[] = {
    // platform        session           concern               needs at run time
    //     -> realisation
    {Platform::Linux, Session::Any, Concern::Windows,
     "an X server DISPLAY names (Xwayland too): positions and stacking work there",
     Realisation::QtOnXcb},
    {Platform::Linux, Session::Any, Concern::Windows, "a compositor WAYLAND_DISPLAY names",
     Realisation::QtOnWayland},
    {Platform::Linux, Session::X11, Concern::Activity, "the X server's pointer and keys",
     Realisation::X11Input},
    {Platform::Linux, Session::Wayland, Concern::Activity,
     "ext_idle_notifier_v1, else org_kde_kwin_idle, else org.gnome.Mutter.IdleMonitor",
     Realisation::CompositorIdle},
    {Platform::Linux, Session::Wayland, Concern::Activity,
     "none of those: breaks come by the clock, said once", Realisation::ClockOnly},
    {Platform::Linux, Session::Wayland, Concern::FullScreen, "zwlr_foreign_toplevel_manager_v1",
     Realisation::ForeignToplevelList},
    // KWin offers it to programs whose desktop entry lists it in
    // X-KDE-Wayland-Interfaces (resources/*.desktop).
    {Platform::Linux, Session::Wayland, Concern::FullScreen, "org_kde_plasma_window_management",
     Realisation::PlasmaWindowList},
    // GNOME offers no window list: a video player or a presentation inhibits
    // idle while it plays (adapters/qt/GnomeInhibitProbe).
    {Platform::Linux, Session::Wayland, Concern::FullScreen,
     "org.gnome.SessionManager on the session bus: an idle inhibitor, or the X server's own "
     "full-screen windows",
     Realisation::GnomeIdleInhibitor},
    {Platform::Linux, Session::Any, Concern::FullScreen,
     "an X server (what it knows of its own windows); else never full-screen",
     Realisation::X11FullScreen},
    // The tray follows its hosts while the program runs (adapters/qt/QtShellNotify).
    {Platform::Linux, Session::Any, Concern::Tray,
     "a StatusNotifierWatcher on the session bus that lists the item (with its dbusmenu)",
     Realisation::StatusNotifierItem},
    {Platform::Linux, Session::Any, Concern::Tray,
     "an XEmbed tray manager (_NET_SYSTEM_TRAY_S<screen>)", Realisation::XEmbedIcon},
    {Platform::Linux, Session::Any, Concern::Tray,
     "neither: the main window stays reachable (ui/main/TrayHostRule)", Realisation::NoTrayHost},
    // Surfaces of the overlay layer are drawn above full-screen windows, and
    // take the keyboard from them (adapters/qt/OverlayMirror).
    {Platform::Linux, Session::Wayland, Concern::BreakFront, "zwlr_layer_shell_v1",
     Realisation::OverlayLayer},
    {Platform::Linux, Session::Any, Concern::BreakFront,
     "always: the toolkit's topmost windows, as the window manager stacks them",
     Realisation::TopmostWindows},

    {Platform::Windows, Session::Any, Concern::Windows, "always", Realisation::Win32Windows},
    {Platform::Windows, Session::Any, Concern::Activity, "always", Realisation::Win32Input},
    {Platform::Windows, Session::Any, Concern::FullScreen, "always",
     Realisation::Win32FullScreen},
    {Platform::Windows, Session::Any, Concern::Tray, "a shell that shows notification icons",
     Realisation::Win32NotifyIcon},
    {Platform::Windows, Session::Any, Concern::Tray,
     "none: the main window stays reachable (ui/main/TrayHostRule)", Realisation::NoTrayHost},
    {Platform::Windows, Session::Any, Concern::BreakFront, "always", Realisation::TopmostWindows},
};

// The first row's realisation of the concern for the platform and session;
// for a platform that builds each concern one way, checked at compile time.
constexpr Realisation FirstChoice(Platform platform, Session session, Concern concern) {
  for (const SessionRow& row : kSessionTable)
    if (row.platform == platform && row.concern == concern &&
        (row.session == Session::Any || row.session == session))
      return row.realisation;
  return Realisation::NoTrayHost;
}

// Walks the rows of the platform and session for the concern: make builds a
// row's realisation and answers null when its need is not met, and the
// first it builds is taken (with its row); null when none is.
template <typename Made, typename Make>
Made ChooseRealisation(Platform platform, Session session, Concern concern, Make make,
                       const SessionRow** chosen = nullptr) {
  for (const SessionRow& row : kSessionTable) {
    if (row.platform != platform || row.concern != concern) continue;
    if (row.session != Session::Any && row.session != session) continue;
    if (Made made = make(row.realisation)) {
      if (chosen) *chosen = &row;
      return made;
    }
  }
  return Made{};
}
