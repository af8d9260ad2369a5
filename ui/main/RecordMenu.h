#pragma once
// The main window's items for the record of the user's days: "Statistics",
// which opens the statistics window, and the check item that switches the
// record on and off.
#include <functional>

#include "log/ActivityRecorder.h"
#include "monitor/Features.h"
#include "monitor/Monitor.h"

class IRecordMenuEvents {
 public:
  virtual ~IRecordMenuEvents() = default;
  virtual void mnuStatistics_Click() = 0;
  virtual void mnuKeepRecord_Click(bool checked) = 0;
};

class IRecordMenuView {
 public:
  virtual ~IRecordMenuView() = default;
  virtual void SetRecordEvents(IRecordMenuEvents* events) = 0;
  virtual void SetKeepRecordChecked(bool checked) = 0;
};

class RecordMenu : public IRecordMenuEvents {
 public:
  // showStatistics opens the statistics window and returns once it has closed.
  RecordMenu(IRecordMenuView& view, ActivityRecorder& recorder, Monitor& monitor,
             std::function<void()> showStatistics);
  ~RecordMenu() override;
  RecordMenu(const RecordMenu&) = delete;
  RecordMenu& operator=(const RecordMenu&) = delete;

  // The check mark as the record stands (after loading).
  void Refresh();

  void mnuStatistics_Click() override;
  void mnuKeepRecord_Click(bool checked) override;

 private:
  IRecordMenuView& view_;
  ActivityRecorder& recorder_;
  Monitor& monitor_;
  std::function<void()> showStatistics_;
};
