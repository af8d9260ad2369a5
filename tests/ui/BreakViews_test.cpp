// The break screen's and the microbreak window's Qt windows: design layout,
// captions, colours, fonts, which closes they accept, and the handlers
// running in them on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <set>

#include "adapters/qt/QtMicroPauzeView.h"
#include "adapters/qt/QtPauzeView.h"
#include "adapters/qt/QtRuntime.h"
#include "adapters/qt/QtToolkit.h"
#include "fakes/FakeBreakViews.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeToolkit.h"
#include "monitor/modGlobals.h"
#include "ui/breaks/frmMicroPauze.h"
#include "ui/breaks/frmPauze.h"

namespace {

// A rectangle to compare with a control's position and size. The tests fill it by position, as in
// {80, 112, 161, 25}, so the order left, top, width, height must stay.
struct Geometry {
  int left, top, width, height;
};

// Uses EXPECT rather than ASSERT, so one call reports each edge that is off, and the streamed name
// tells which control it was. The full-screen test passes the view itself to check the window's
// rectangle.
void ExpectAt(const IControl& c, const Geometry& g, const char* name) {
  EXPECT_EQ(c.Left(), g.left) << name;
  EXPECT_EQ(c.Top(), g.top) << name;
  EXPECT_EQ(c.Width(), g.width) << name;
  EXPECT_EQ(c.Height(), g.height) << name;
}

// Searches all descendants by object name, so it also finds a label nested in a frame. The result
// is null when no widget has the name, which is why the label loops assert before they use it.
QWidget* Named(QWidget* root, const char* name) {
  return root->findChild<QWidget*>(name);
}

// A font's size in pixels at 96 dots per inch, whether set in points or pixels.
double PixelsAt96Dpi(const QFont& f) {
  // Qt gives a pixel size of -1 for a font set in points, which selects the conversion: 13.5 pt *
  // 96 / 72 = 18 pixels, and 9.75 pt gives 13.
  return f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96.0 / 72.0;
}

// Reads the colour from the palette, not from the painted window. Whether a widget fills itself
// with it is a separate matter, tested through autoFillBackground.
QColor Background(QWidget* w) { return w->palette().color(QPalette::Window); }

// Lets pending events run for a moment.
void Pump(int ms) {
  // The local loop runs for the whole time asked, so timers that fall due meanwhile fire as well,
  // not just the events already queued.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Ends a modal show that would otherwise never return, as a failure.
void Watchdog(QtWindow& view) {
  // The widget is the timer's context object, so Qt drops the callback once the widget is gone and
  // it can't run later against a destroyed view.
  QTimer::singleShot(15000, view.Widget(), [&view] {
    ADD_FAILURE() << "the window did not close";
    // The break screen refuses an ordinary close, so the session flag has to be up for this one.
    // The flag is static and reaches beyond this view, hence it is lowered again straight after.
    QtWindow::SetSessionEnding(true);
    view.Widget()->close();
    QtWindow::SetSessionEnding(false);
  });
}

// Stands in for the form as the view's event handler and only counts, so a test sees which events
// the view passes on without a form acting on them.
struct Recorder : IPauzeEvents {
  int ignores = 0, unloads = 0, activations = 0;
  void Form_Activate() override { ++activations; }
  void btnNegeren_Click() override { ++ignores; }
  void Form_Unload() override { ++unloads; }
};

TEST(QtPauzeView, DesignLayoutCaptionsColoursAndFonts) {
  QtPauzeView view;
  EXPECT_EQ(view.ScaleWidth(), 313);
  EXPECT_EQ(view.ScaleHeight(), 162);
  ExpectAt(view.btnNegeren(), {80, 112, 161, 25}, "btnNegeren");
  ExpectAt(view.fraPauze(), {28, 44, 257, 25}, "fraPauze");
  // One pixel larger than the bar on each side: 28 - 1, 44 - 1, 257 + 2 and 25 + 2.
  ExpectAt(view.fraPlaceHolder(), {27, 43, 259, 27}, "fraPlaceHolder");
  ExpectAt(view.lblTime(), {111, 11, 96, 25}, "lblTime");
  ExpectAt(view.Label1(), {80, 77, 160, 25}, "Label1");
  // The postpone button in the strip below Ignore, hidden unless offered.
  ExpectAt(view.btnPostpone(), {80, 139, 161, 21}, "btnPostpone");
  EXPECT_FALSE(view.btnPostpone().Visible());
  EXPECT_EQ(view.btnPostpone().Caption(), "Postpone 5 minutes");
  EXPECT_EQ(view.btnNegeren().Caption(), "Ignore (30sec)");
  EXPECT_EQ(view.lblTime().Caption(), "00:00");
  EXPECT_EQ(view.Label1().Caption(), "Break");

  QWidget* client = view.Client();
  EXPECT_EQ(Background(Named(client, "fraPauze")), QColor("#C0FFC0"));
  EXPECT_EQ(Background(Named(client, "fraPlaceHolder")), QColor("#000000"));
  EXPECT_TRUE(Named(client, "fraPauze")->autoFillBackground());
  // The bar lies in front of the black frame, which shows around it.
  EXPECT_EQ(client->childAt(100, 50), Named(client, "fraPauze"));
  // The frame's first and last pixels: it starts at 27, 43 and ends at 27 + 259 - 1 = 285 and 43 +
  // 27 - 1 = 69. Both lie just outside the bar.
  EXPECT_EQ(client->childAt(27, 43), Named(client, "fraPlaceHolder"));
  EXPECT_EQ(client->childAt(285, 69), Named(client, "fraPlaceHolder"));

  for (const char* name : {"lblTime", "Label1"}) {
    auto* label = qobject_cast<QLabel*>(Named(client, name));
    ASSERT_NE(label, nullptr) << name;
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << name;
    // This is the family asked for, which the machine may not have. The style hint guides Qt's
    // substitute, and QFontInfo below looks at the font really found.
    EXPECT_EQ(label->font().families().value(0), "MS Sans Serif") << name;
    EXPECT_EQ(label->font().styleHint(), QFont::SansSerif) << name;
    EXPECT_NEAR(PixelsAt96Dpi(label->font()), 18.0, 0.5) << name;  // 13.5 pt
    EXPECT_FALSE(label->font().bold()) << name;
    EXPECT_FALSE(QFontInfo(label->font()).family().isEmpty()) << name;
  }

  // A caption bar with no close button, system menu, minimize or maximize.
  const Qt::WindowFlags flags = view.Widget()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  // With this hint Qt leaves out its default title bar buttons, so the window has only those named
  // by other flags.
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST(QtPauzeView, IgnoreClickReachesTheHandler) {
  QtPauzeView view;
  Recorder r;
  view.SetPauzeEvents(&r);
  view.IgnoreButton()->click();
  EXPECT_EQ(r.ignores, 1);
  // Without a handler a click must do nothing, so the count stays at 1.
  view.SetPauzeEvents(nullptr);
  view.IgnoreButton()->click();
  EXPECT_EQ(r.ignores, 1);
}

TEST(QtPauzeView, RefusesEscapeAndUserClosesButNotTheSessionEnd) {
  QtPauzeView view;
  Recorder r;
  view.SetPauzeEvents(&r);
  bool stillUpAfterEscape = false, stillUpAfterClose = false;
  // Set up before ShowModal, which blocks until the window closes; the steps run inside its event
  // loop.
  QTimer::singleShot(50, [&] {
    // Escape goes to the button as well as to the window, since either may be the one that
    // receives the key.
    for (QWidget* target : {static_cast<QWidget*>(view.IgnoreButton()), view.Widget()}) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(target, &press);
      QApplication::sendEvent(target, &release);
    }
    QApplication::processEvents();
    stillUpAfterEscape = view.Visible() && !view.IsUnloaded();
    view.Widget()->close();  // the close request of the user or the window manager
    QApplication::processEvents();
    stillUpAfterClose = view.Visible() && !view.IsUnloaded();
    QtWindow::SetSessionEnding(true);
    view.Widget()->close();
    QtWindow::SetSessionEnding(false);
  });
  Watchdog(view);
  view.ShowModal();  // returns once the session's close went through
  EXPECT_TRUE(stillUpAfterEscape);
  EXPECT_TRUE(stillUpAfterClose);
  EXPECT_TRUE(view.IsUnloaded());
  // The two refused attempts must not have raised an unload; only the close at the session's end
  // does.
  EXPECT_EQ(r.unloads, 1);
  EXPECT_EQ(r.ignores, 0);
}

TEST(QtPauzeView, BreakRunsItsCourseInTheWindow) {
  ResetGlobals();
  // Two seconds of break keep the test short, as it runs on the form's real timer.
  modGlobals.g_MinimumPauze = 2;
  modGlobals.g_Message = "Time for a break";
  modGlobals.g_IgnoreTime = 30;
  QtToolkit toolkit;
  FakeClock clock;
  // The fake clock stands still, so the time label can be compared exactly at the end.
  clock.now = {2024, 5, 1, 14, 3, 9};
  QtPauzeView view;
  frmPauze form(view, toolkit, clock);
  form.Form_Load();
  std::string captionSeen;
  // Sampled while the window is still up, before the break has run out.
  QTimer::singleShot(500, [&] { captionSeen = view.Caption(); });
  Watchdog(view);
  view.ShowModal();  // the window activates, ticks twice and closes itself
  EXPECT_EQ(captionSeen, "Time for a break");
  // The form has rewritten the design caption "Ignore (30sec)" from g_IgnoreTime, with other
  // spacing.
  EXPECT_EQ(view.btnNegeren().Caption(), "Ignore ( 30 sec)");
  EXPECT_EQ(view.Label1().Caption(), "00:00:00");
  EXPECT_EQ(view.lblTime().Caption(), "14:03:09");
  EXPECT_EQ(view.fraPauze().Width(), 0);
  EXPECT_TRUE(view.IsUnloaded());
  EXPECT_FALSE(view.IsTopmost());
  EXPECT_FALSE(modGlobals.g_BreakScreenOpen);
}

TEST(QtPauzeView, FullScreenLayoutOnTheWindow) {
  ResetGlobals();
  modGlobals.g_MaximizeBreakScreen = true;
  modGlobals.g_MinimumPauze = 300;
  QtToolkit toolkit;
  FakeClock clock;
  QtPauzeView view;
  frmPauze form(view, toolkit, clock);
  form.Form_Load();
  view.SetVisible(true);
  // Called by hand because no modal show runs here to activate the form.
  form.Form_Activate();
  const ScreenRect s = toolkit.Screen();
  ASSERT_GT(s.Width, 400);
  const int half = s.Height / 2;
  ExpectAt(view, {s.Left, s.Top, s.Width, s.Height}, "window");
  // Expected values follow from the screen's size. At 800 by 600, half is 300: the bar is at 10,
  // 300 and 780 wide, its frame at 9, 298 and 784 wide, and Ignore at 240, 333.
  ExpectAt(view.fraPauze(), {10, half, s.Width - 20, 25}, "fraPauze");
  ExpectAt(view.fraPlaceHolder(), {9, half - 2, s.Width - 16, 29}, "fraPlaceHolder");
  ExpectAt(view.btnNegeren(), {(s.Width - 320) / 2, half + 33, 300, 200}, "btnNegeren");
  ExpectAt(view.Label1(), {s.Width / 2 - 80, half - 35, 160, 25}, "Label1");
  ExpectAt(view.lblTime(), {s.Width / 2 - 48, half - 125, 96, 25}, "lblTime");
  EXPECT_FALSE(view.btnNegeren().Visible());
  view.Unload();
}

// Offered, the postpone button stands beside Ignore on its right, as large
// where the screen has room; the rest of the layout is as without it.
TEST(QtPauzeView, FullScreenLayoutWithThePostpone) {
  ResetGlobals();
  modGlobals.g_MaximizeBreakScreen = true;
  modGlobals.g_MinimumPauze = 300;
  QtToolkit toolkit;
  FakeClock clock;
  QtPauzeView view;
  BreakScreenChoices choices;
  choices.postpone = true;
  frmPauze form(view, toolkit, clock, nullptr, choices);
  form.Form_Load();
  view.SetVisible(true);
  form.Form_Activate();
  const ScreenRect s = toolkit.Screen();
  const int half = s.Height / 2;
  const int left = (s.Width - 320) / 2 + 320;
  ExpectAt(view.btnNegeren(), {(s.Width - 320) / 2, half + 33, 300, 200}, "btnNegeren");
  // The width is cut to keep 10 pixels free at the right edge. A screen 1920 wide gives left 1120
  // and the full 300; one 800 wide gives left 560 and min(300, 230) = 230.
  ExpectAt(view.btnPostpone(), {left, half + 33, std::min(300, s.Width - 10 - left), 200},
           "btnPostpone");
  EXPECT_FALSE(view.btnPostpone().Visible());
  // Even when offered, the button is hidden at first. Calling the timer handler directly brings it
  // up without waiting for real seconds.
  for (int i = 0; i < 3; ++i) form.tmrPauze_Timer();
  EXPECT_TRUE(view.btnPostpone().Visible());
  EXPECT_EQ(view.btnPostpone().Caption(), "Postpone 5 minutes");
  view.Unload();
}

TEST(QtMicroPauzeView, DesignLayoutCaptionColoursAndFonts) {
  QtMicroPauzeView view;
  EXPECT_EQ(view.Caption(), "Microbreak....");
  EXPECT_EQ(view.ScaleWidth(), 162);
  EXPECT_EQ(view.ScaleHeight(), 65);
  // The bar starts one pixel wide over a back of 145. Qt clips children to their parent, so Label1
  // inside it is practically out of sight and Label2 is the one that is read.
  ExpectAt(view.fraMicroPauze(), {8, 16, 1, 25}, "fraMicroPauze");
  ExpectAt(view.fraMicroPauzeBack(), {8, 16, 145, 25}, "fraMicroPauzeBack");
  ExpectAt(view.Label1(), {32, 0, 129, 17}, "Label1");
  ExpectAt(view.Label2(), {32, 0, 113, 17}, "Label2");
  EXPECT_EQ(view.Label1().Caption(), "Microbreak");
  EXPECT_EQ(view.Label2().Caption(), "Microbreak");

  QWidget* client = view.Client();
  QWidget* bar = Named(client, "fraMicroPauze");
  QWidget* back = Named(client, "fraMicroPauzeBack");
  EXPECT_EQ(Background(bar), QColor("#80FF80"));
  EXPECT_EQ(Background(back), QColor("#FFE0C0"));
  EXPECT_EQ(Background(client), QApplication::palette().color(QPalette::Base));
  // Each label sits in its own frame, the bar's in front.
  EXPECT_EQ(Named(bar, "Label1")->parentWidget(), bar);
  EXPECT_EQ(Named(back, "Label2")->parentWidget(), back);
  EXPECT_EQ(client->childAt(8, 16), bar);
  // One pixel to the right the bar has already ended, so the back is hit.
  EXPECT_EQ(client->childAt(9, 16), back);
  for (const char* name : {"Label1", "Label2"}) {
    auto* label = client->findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#800000")) << name;
    EXPECT_FALSE(label->autoFillBackground()) << name;
    EXPECT_EQ(label->font().families().value(0), "Verdana") << name;
    EXPECT_EQ(label->font().styleHint(), QFont::SansSerif) << name;
    EXPECT_NEAR(PixelsAt96Dpi(label->font()), 13.0, 0.5) << name;  // 9.75 pt
    EXPECT_TRUE(label->font().bold()) << name;
  }
  const Qt::WindowFlags flags = view.Widget()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST(QtMicroPauzeView, TheUserMayCloseIt) {
  ResetGlobals();
  modGlobals.g_SecondsToBreak = 600;
  QtToolkit toolkit;
  QtRuntime runtime;
  QtMicroPauzeView view;
  frmMicroPauze form(view, toolkit, runtime);
  form.Form_Load();
  bool openBeforeClose = false;
  QTimer::singleShot(100, [&] {
    // Recorded before the close, because closing clears both the global flag and the visibility.
    openBeforeClose = modGlobals.g_MicroBreakScreenOpen && view.Visible();
    view.Widget()->close();  // the close button
  });
  Watchdog(view);
  view.ShowModal();
  EXPECT_TRUE(openBeforeClose);
  EXPECT_TRUE(view.IsUnloaded());
  EXPECT_FALSE(modGlobals.g_MicroBreakScreenOpen);
  // A timer left running would go on ticking for a window that is gone.
  EXPECT_FALSE(form.tmrMicroPauze().Enabled());
}

TEST(QtMicroPauzeView, ActivationPlacesItAtTheScreensCentre) {
  ResetGlobals();
  QtToolkit toolkit;
  QtRuntime runtime;
  QtMicroPauzeView view;
  frmMicroPauze form(view, toolkit, runtime);
  form.Form_Load();
  view.SetVisible(true);
  Pump(20);
  form.Form_Activate();
  const ScreenRect s = toolkit.Screen();
  // The window's top left corner goes to the centre, not its middle. An odd size rounds up: a
  // width of 801 gives 801 - 400 = 401.
  EXPECT_EQ(view.Left(), s.Left + s.Width - s.Width / 2);
  EXPECT_EQ(view.Top(), s.Top + s.Height - s.Height / 2);
  EXPECT_TRUE(view.IsTopmost());
  view.Unload();
}

// Two runs of the program start from fresh generators: they draw the same
// microbreak lengths, each of 6 to 11 seconds.
TEST(QtRuntimeMicrobreaks, FreshGeneratorsDrawTheSameLengths) {
  // Each round loads a new form, which draws its length in Form_Load. The view and toolkit are
  // fakes, so the runtime is the only real part.
  auto lengths = [](QtRuntime& runtime) {
    FakeToolkit tk;
    FakeMicroPauzeView view;
    std::vector<int> drawn;
    for (int i = 0; i < 120; ++i) {
      frmMicroPauze form(view, tk, runtime);
      form.Form_Load();
      drawn.push_back(form.m_nTotal);
    }
    return drawn;
  };
  // Two separate runtimes stand for two program runs; the second must not carry on where the first
  // stopped.
  QtRuntime first, second;
  const std::vector<int> a = lengths(first);
  const std::vector<int> b = lengths(second);
  EXPECT_EQ(a, b);
  const std::set<int> values(a.begin(), a.end());
  // The set proves both the limits and that each length occurs; 120 draws leave ample room for all
  // six.
  EXPECT_EQ(values, (std::set<int>{6, 7, 8, 9, 10, 11}));
  // The run goes on with new numbers, not the first ones again.
  EXPECT_NE(lengths(first), a);
}

}  // namespace
