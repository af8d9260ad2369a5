// The break windows on a compositor's overlay surfaces, with a scripted
// shell in place of the compositor: where each surface goes (its output, the
// window's frame with the caption bar we draw), what is drawn on it, and the
// pointer and keys it gets reaching the window's controls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <memory>
#include <vector>

#include "adapters/qt/OverlayMirror.h"
#include "adapters/qt/QtCoverWindows.h"
#include "adapters/qt/QtMicroPauzeView.h"
#include "adapters/qt/QtPauzeView.h"
#include "adapters/qt/QtRuntime.h"
#include "adapters/qt/QtToolkit.h"
#include "monitor/modGlobals.h"
#include "ui/breaks/frmMicroPauze.h"
#include "ui/breaks/frmPauze.h"

namespace {

constexpr uint32_t kTab = 0xff09, kSpace = 0x20;  // keysyms

struct Surface : IOverlaySurface {
  OverlayPlacement placement;
  IOverlayInput* input = nullptr;
  int draws = 0, lastWidth = 0, lastHeight = 0, lastScale = 0;
  uint32_t lastCorner = 0;  // the top-left pixel of the last picture
  bool* gone = nullptr;
  ~Surface() override {
    if (gone) *gone = true;
  }
  void Place(const OverlayPlacement& p) override { placement = p; }
  void Draw(const uint32_t* pixels, int width, int height, int, int scale) override {
    ++draws;
    lastWidth = width;
    lastHeight = height;
    lastScale = scale;
    lastCorner = pixels[0];
  }
};

// The compositor: one output per screen of the toolkit, named as it is.
struct Shell : IOverlayShell {
  int fds[2] = {-1, -1};
  int scale = 1;
  std::vector<Surface*> surfaces;  // owned by the windows
  std::vector<bool> gone;
  Shell() { EXPECT_EQ(pipe(fds), 0); }
  ~Shell() override {
    close(fds[0]);
    close(fds[1]);
  }
  int Fd() const override { return fds[0]; }
  bool Dispatch() override { return true; }
  std::vector<OverlayOutput> Outputs() const override {
    std::vector<OverlayOutput> out;
    for (QScreen* s : QGuiApplication::screens()) {
      const QRect g = s->geometry();
      out.push_back({s->name().toStdString(), g.x(), g.y(), g.width(), g.height(), scale});
    }
    return out;
  }
  std::unique_ptr<IOverlaySurface> CreateSurface(const OverlayPlacement& p,
                                                 IOverlayInput& input) override {
    auto s = std::make_unique<Surface>();
    s->placement = p;
    s->input = &input;
    surfaces.push_back(s.get());
    return s;
  }
};

// Each test installs its shell and takes it away again.
class OverlayMirrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<Shell>();
    shell = owned.get();
    OverlayMirror::SetShell(std::move(owned));
  }
  void TearDown() override { OverlayMirror::SetShell(nullptr); }

  static void Pump(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // Clicks at x, y of the surface, as the compositor reports a click.
  static void Click(Surface* s, double x, double y) {
    s->input->PointerMoved(x, y);
    s->input->PointerButton(IOverlayInput::Left, true);
    s->input->PointerButton(IOverlayInput::Left, false);
  }
  static void Key(Surface* s, uint32_t sym, const char* text) {
    s->input->Key(sym, text, true, 0);
    s->input->Key(sym, text, false, 0);
  }

  Shell* shell = nullptr;
};

struct Recorder : IPauzeEvents {
  int ignores = 0, activations = 0;
  void Form_Activate() override { ++activations; }
  void btnNegeren_Click() override { ++ignores; }
  void Form_Unload() override {}
};

TEST_F(OverlayMirrorTest, BreakScreenGoesOnItsScreensOutputWithTheCaptionBarAsItsFrame) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    shell->scale = scale;
    QtPauzeView view;
    ASSERT_TRUE(view.OnOverlay());
    view.SetCaption("Break!");
    view.MoveFrame(100, 50);
    view.SetVisible(true);
    Pump(20);
    ASSERT_FALSE(shell->surfaces.empty());
    Surface* s = shell->surfaces.back();
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(s->placement.output, screen->name().toStdString());
    EXPECT_EQ(s->placement.left, 100 - screen->geometry().x());
    EXPECT_EQ(s->placement.top, 50 - screen->geometry().y());
    // The design's client area below our caption bar: the outer frame.
    EXPECT_EQ(s->placement.width, 313);
    EXPECT_EQ(s->placement.height, 162 + 24);
    EXPECT_EQ(view.Width(), 313);
    EXPECT_EQ(view.Height(), 186);
    EXPECT_EQ(view.Left(), 100);
    EXPECT_EQ(view.Top(), 50);
    EXPECT_TRUE(s->placement.takesKeyboard);
    // Drawn at the output's scale, the caption bar's colour at the corner.
    EXPECT_GE(s->draws, 1);
    EXPECT_EQ(s->lastWidth, 313 * scale);
    EXPECT_EQ(s->lastHeight, 186 * scale);
    EXPECT_EQ(s->lastScale, scale);
    EXPECT_EQ(s->lastCorner, 0xFF404040u);
    // The full-screen layout's size and place follow the surface.
    view.SetWindowPos(0, 0, 0, 640, 480, 0);
    Pump(20);
    EXPECT_EQ(s->placement.left, -screen->geometry().x());
    EXPECT_EQ(s->placement.width, 640);
    EXPECT_EQ(s->placement.height, 480);
    view.Unload();
  }
}

TEST_F(OverlayMirrorTest, PointerAndKeysOnTheSurfaceWorkTheIgnoreButton) {
  QtPauzeView view;
  Recorder r;
  view.SetPauzeEvents(&r);
  view.IgnoreButton()->show();
  view.SetVisible(true);
  Pump(20);
  Surface* s = shell->surfaces.back();
  // The surface has the window's frame: its client area is 24 lower.
  const QRect b = view.IgnoreButton()->geometry();
  Click(s, b.center().x(), b.center().y() + 24);
  Pump(10);
  EXPECT_EQ(r.ignores, 1) << "a click on the button";
  Click(s, b.center().x(), b.center().y());  // 24 higher: beside the button
  Pump(10);
  EXPECT_EQ(r.ignores, 1) << "a click above the button";
  Click(s, 20, 10);  // on the caption bar, which has no buttons here
  Pump(10);
  EXPECT_FALSE(view.IsUnloaded());
  // The keyboard: entering the surface runs the activation; Tab moves to
  // the button, space presses it.
  s->input->KeyboardFocus(true);
  EXPECT_EQ(r.activations, 1);
  Key(s, kTab, "\t");
  Key(s, kSpace, " ");
  Pump(10);
  EXPECT_EQ(r.ignores, 2) << "Tab and space";
  view.SetPauzeEvents(nullptr);
  view.Unload();
}

TEST_F(OverlayMirrorTest, MicrobreakClosesWithItsCaptionBarsCloseButton) {
  ResetGlobals();
  modGlobals.g_SecondsToBreak = 600;
  QtToolkit toolkit;
  QtRuntime runtime;
  QtMicroPauzeView view;
  frmMicroPauze form(view, toolkit, runtime);
  form.Form_Load();
  QTimer::singleShot(100, [&] {
    ASSERT_FALSE(shell->surfaces.empty());
    Surface* s = shell->surfaces.back();
    Click(s, s->placement.width - 30, 12);  // beside the close button: nothing
    QTimer::singleShot(50, [&, s] {
      EXPECT_FALSE(view.IsUnloaded());
      Click(s, s->placement.width - 12, 12);
    });
  });
  QTimer::singleShot(5000, [&] {
    ADD_FAILURE() << "the window did not close";
    view.Unload();
  });
  view.ShowModal();
  EXPECT_TRUE(view.IsUnloaded());
  EXPECT_FALSE(modGlobals.g_MicroBreakScreenOpen);
}

TEST_F(OverlayMirrorTest, SurfacesComeAndGoWithTheWindowsAndTheirCovers) {
  {
    QtPauzeView view;
    view.SetVisible(true);
    Pump(20);
    ASSERT_EQ(shell->surfaces.size(), 1u);
    bool gone = false;
    shell->surfaces.back()->gone = &gone;
    view.Unload();  // hides the window
    Pump(10);
    EXPECT_TRUE(gone);
  }
  // A cover on every screen but the kept one; with one screen, none, and a
  // cover's surface takes no keyboard.
  QtCoverWindows covers;
  const QRect g = QGuiApplication::primaryScreen()->geometry();
  covers.CoverAllBut({g.x(), g.y(), g.width(), g.height()});
  Pump(20);
  EXPECT_EQ(shell->surfaces.size(), 1u);
  // Kept: a monitor beside the screen (a monitor that overlaps the kept
  // one gets no cover, as the break screen shows there).
  covers.CoverAllBut({g.x() + g.width(), g.y(), g.width(), g.height()});
  Pump(20);
  ASSERT_EQ(shell->surfaces.size(), 2u);
  Surface* cover = shell->surfaces.back();
  EXPECT_FALSE(cover->placement.takesKeyboard);
  EXPECT_EQ(cover->placement.width, g.width());
  EXPECT_EQ(cover->placement.height, g.height());
  EXPECT_EQ(cover->placement.left, 0);
  EXPECT_EQ(cover->placement.top, 0);
  EXPECT_GE(cover->draws, 1);
  covers.Uncover();
}

TEST(OverlayMirror, WithoutAShellTheWindowsAreTheToolkitsOwn) {
  OverlayMirror::SetShell(nullptr);
  QtPauzeView view;
  EXPECT_FALSE(view.OnOverlay());
  EXPECT_FALSE(view.Widget()->testAttribute(Qt::WA_DontShowOnScreen));
}

}  // namespace
