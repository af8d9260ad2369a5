/*
 * Checks which realisation ChooseRealisation settles on for a Linux session and a concern when
 * only some of them can be built. Each check passes a predicate that answers from a plain set, so
 * a test states what the machine offers and nothing is really built. The row that was chosen comes
 * back through a pointer and is compared with the expected one.
 */
#include "app/SessionTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The rows a session walks for a concern, when only the realisations in
// `met` can be built: the one chosen, or "none".
std::string Chosen(Session session, Concern concern, std::set<Realisation> met) {
  // Starts null and is read only after a success; a failed choice returns "none" without touching
  // it.
  const SessionRow* row = nullptr;
  const bool made = ChooseRealisation<bool>(
      Platform::Linux, session, concern, [&](Realisation r) { return met.count(r) > 0; }, &row);
  return made ? row->needs : "none";
}

TEST(SessionTable, EachLinuxSessionGetsTheFirstRealisationWhoseNeedIsMet) {
  using R = Realisation;
  // GnomeIdleInhibitor is left out, so the Wayland FullScreen case with this set expects
  // ForeignToplevelList; the inhibitor has cases of its own below.
  const std::set<R> all = {R::QtOnXcb, R::QtOnWayland, R::X11Input, R::CompositorIdle,
                           R::ClockOnly, R::ForeignToplevelList, R::X11FullScreen,
                           R::OverlayLayer, R::TopmostWindows, R::PlasmaWindowList};
  // A smaller met set shows what comes next or is skipped: on Wayland, Activity with X11Input and
  // ClockOnly gives ClockOnly, although X11Input is met.
  struct Case {
    Session session;
    Concern concern;
    std::set<R> met;
    R expected;
  } cases[] = {
      {Session::Wayland, Concern::Windows, all, R::QtOnXcb},  // Xwayland beside the compositor
      {Session::Wayland, Concern::Windows, {R::QtOnWayland}, R::QtOnWayland},
      {Session::X11, Concern::Activity, all, R::X11Input},
      {Session::Wayland, Concern::Activity, all, R::CompositorIdle},
      {Session::Wayland, Concern::Activity, {R::X11Input, R::ClockOnly}, R::ClockOnly},
      {Session::Wayland, Concern::FullScreen, all, R::ForeignToplevelList},
      {Session::Wayland, Concern::FullScreen, {R::X11FullScreen}, R::X11FullScreen},
      {Session::Wayland, Concern::FullScreen, {R::PlasmaWindowList, R::X11FullScreen},
       R::PlasmaWindowList},
      {Session::Wayland, Concern::FullScreen, {R::GnomeIdleInhibitor, R::X11FullScreen},
       R::GnomeIdleInhibitor},
      {Session::X11, Concern::FullScreen, {R::GnomeIdleInhibitor, R::X11FullScreen},
       R::X11FullScreen},
      {Session::X11, Concern::FullScreen, all, R::X11FullScreen},
      {Session::Wayland, Concern::BreakFront, all, R::OverlayLayer},
      {Session::Wayland, Concern::BreakFront, {R::TopmostWindows}, R::TopmostWindows},
      {Session::X11, Concern::BreakFront, all, R::TopmostWindows},
  };
  for (const Case& c : cases) {
    const SessionRow* row = nullptr;
    const bool made = ChooseRealisation<bool>(
        Platform::Linux, c.session, c.concern, [&](R r) { return c.met.count(r) > 0; }, &row);
    // Must stop the test here, as row could still be null on the next line.
    ASSERT_TRUE(made);
    EXPECT_EQ(row->realisation, c.expected) << row->needs;
  }
  EXPECT_EQ(Chosen(Session::X11, Concern::Activity, {R::CompositorIdle, R::ClockOnly}), "none")
      << "an X session never takes a Wayland row";
  // With an empty set the predicate refuses every row.
  EXPECT_EQ(Chosen(Session::X11, Concern::Windows, {}), "none");
}

}  // namespace
