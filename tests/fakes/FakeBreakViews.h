#pragma once
// The break screen's and the microbreak window's views as fakes, laid out as
// designed, with controls that can be told to fail.
#include <functional>
#include <memory>
#include <string>

#include "FakeControls.h"
#include "platform/Failure.h"
#include "ui/breaks/BreakViewFactory.h"

// A control whose next SetWidth or SetCaption fails with "a property value that is not allowed".
class BreakControl : public FakeControl {
 public:
  using FakeControl::FakeControl;
  void SetWidth(int v) override {
    if (failSetWidth) {
      failSetWidth = false;
      throw Failure("a property value that is not allowed");
    }
    FakeControl::SetWidth(v);
  }
  void SetCaption(const std::string& c) override {
    if (failSetCaption) {
      failSetCaption = false;
      throw Failure("a property value that is not allowed");
    }
    FakeControl::SetCaption(c);
  }
  void SetTop(int v) override {
    if (failSetTop) {
      failSetTop = false;
      throw Failure("a property value that is not allowed");
    }
    FakeControl::SetTop(v);
  }
  bool failSetWidth = false, failSetCaption = false, failSetTop = false;
};

// A window that can fail its next Unload and tells when it is destroyed.
class BreakFakeWindow : public FakeWindow {
 public:
  void Unload() override {
    if (failUnload) {
      failUnload = false;
      throw Failure("the window cannot close now");
    }
    FakeWindow::Unload();
  }
  void SetTop(int v) override {
    if (failSetTop) {
      failSetTop = false;
      throw Failure("a property value that is not allowed");
    }
    FakeWindow::SetTop(v);
  }
  ~BreakFakeWindow() override {
    if (onDestroy) onDestroy();
  }
  bool failUnload = false, failSetTop = false;
  std::function<void()> onDestroy;
};

// The break screen as designed: client 313 x 162 in a frame of 3 + 3 by 26 + 3.
class FakePauzeView : public BreakFakeWindow, public IPauzeView {
 public:
  static constexpr int kOuterWidth = 319, kOuterHeight = 191;
  FakePauzeView() {
    width_ = kOuterWidth;
    height_ = kOuterHeight;
    scaleWidth = 313;
    scaleHeight = 162;
  }
  IControl& fraPlaceHolder() override { return placeHolder; }
  IControl& fraPauze() override { return bar; }
  IControl& lblTime() override { return time; }
  IControl& Label1() override { return label1; }
  IControl& btnNegeren() override { return button; }
  IControl& btnPostpone() override { return postpone; }
  void SetPauzeEvents(IPauzeEvents* e) override {
    pauzeEvents = e;
    SetEvents(e);
  }
  // The user clicks the Ignore button.
  void ClickIgnore() {
    if (pauzeEvents) pauzeEvents->btnNegeren_Click();
  }
  void ClickPostpone() {
    if (pauzeEvents) pauzeEvents->btnPostpone_Click();
  }

  BreakControl placeHolder{"", 27, 43, 259, 27};
  BreakControl bar{"", 28, 44, 257, 25};
  BreakControl time{"00:00", 111, 11, 96, 25};
  BreakControl label1{"Break", 80, 77, 160, 25};
  BreakControl button{"Ignore (30sec)", 80, 112, 161, 25};
  BreakControl postpone{"Postpone 5 minutes", 80, 139, 161, 21};
  IPauzeEvents* pauzeEvents = nullptr;
};

// The microbreak window as designed: client 162 x 65.
class FakeMicroPauzeView : public BreakFakeWindow, public IMicroPauzeView {
 public:
  FakeMicroPauzeView() {
    width_ = 168;
    height_ = 94;
    scaleWidth = 162;
    scaleHeight = 65;
    caption_ = "Microbreak....";
  }
  IControl& fraMicroPauze() override { return bar; }
  IControl& fraMicroPauzeBack() override { return back; }
  IControl& Label1() override { return label1; }
  IControl& Label2() override { return label2; }

  BreakControl bar{"", 8, 16, 1, 25};
  BreakControl back{"", 8, 16, 145, 25};
  BreakControl label1{"Microbreak", 32, 0, 129, 17};
  BreakControl label2{"Microbreak", 32, 0, 113, 17};
};

// Hands out fresh fake views, lets the test set each one up before it is
// used, and counts the views made and destroyed.
class FakeBreakViewFactory : public IBreakViewFactory {
 public:
  std::unique_ptr<IPauzeView> CreatePauzeView() override {
    auto view = std::make_unique<FakePauzeView>();
    ++pauzeViews;
    view->onDestroy = [this] { ++destroyed; };
    if (onPauzeView) onPauzeView(*view);
    return view;
  }
  std::unique_ptr<IMicroPauzeView> CreateMicroPauzeView() override {
    auto view = std::make_unique<FakeMicroPauzeView>();
    ++microViews;
    view->onDestroy = [this] { ++destroyed; };
    if (onMicroView) onMicroView(*view);
    return view;
  }
  std::function<void(FakePauzeView&)> onPauzeView;
  std::function<void(FakeMicroPauzeView&)> onMicroView;
  int pauzeViews = 0, microViews = 0, destroyed = 0;
};
