/*
 * Builds a tray control on fakes and records the events it raises and the property changes it
 * announces, so that tests can check both what happened and in which order.
 */
#pragma once
// A tray control on fakes, with its events recorded in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakeToolkit.h"
#include "fakes/FakeTrayParts.h"
#include "tray/Tray.h"

class TrayFixture : public ::testing::Test {
 protected:
  TrayFixture() {
    tray.LeftClick = [this] { events.push_back("LeftClick"); };
    tray.RightClick = [this] { events.push_back("RightClick"); };
    tray.MouseClick = [this](int32_t& Button) {
      events.push_back("MouseClick " + std::to_string(Button));
      // Runs after the event is recorded, so a hook that throws still leaves its entry.
      if (onMouseClick) onMouseClick();
    };
    tray.PropertyChanged = [this](const std::string& name) { changed.push_back(name); };
  }
  FakeTimer& Timer1() { return *toolkit.timers.at(0); }

  FakeToolkit toolkit;
  TrayRuntime runtime;
  FakeShellNotify shell;
  FakeControlWindow window;
  FakeImageList images;
  // Members are built in declaration order, so the parts the control is given must stand above it.
  Tray tray{window, shell, images, toolkit, runtime};
  std::vector<std::string> events;
  std::vector<std::string> changed;
  std::function<void()> onMouseClick;
};
