#pragma once
// Cover windows on Qt: one frameless, topmost window per other monitor in
// the break screen's background colour, out of the task bar, never taking
// the focus, refusing every close but the end of the desktop session.
#include <QRect>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/CoverWindows.h"

class QtCoverWindows : public ICoverWindows {
 public:
  QtCoverWindows();
  ~QtCoverWindows() override;
  void CoverAllBut(const ScreenRect& keep) override;
  void Uncover() override;

  // The covers shown now (for tests).
  std::vector<QWidget*> Covers() const;

 private:
  struct Cover {
    QRect area;
    std::unique_ptr<QWidget> window;
  };
  std::vector<Cover> covers_;
};
