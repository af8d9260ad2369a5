#pragma once
// The main window's parts that the monitor writes, at their design texts.
#include "fakes/FakeControls.h"
#include "monitor/MonitorWindow.h"

struct FakeMonitorWindow : IMonitorWindow {
  FakeWindow form;
  FakeControl label1{"0", 200, 64, 65, 17};
  FakeControl lblBreak_{"3600", 200, 112, 73, 17};
  FakeControl lblMicro{"0", 200, 88, 65, 17};
  IWindow& Form() override { return form; }
  IControl& Label1() override { return label1; }
  IControl& lblBreak() override { return lblBreak_; }
  IControl& lblMicroPauzeTeller() override { return lblMicro; }
};
