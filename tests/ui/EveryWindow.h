#pragma once
// Every window of the program, made afresh, and the controls on it that show
// a text, for tests that go over them all.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adapters/qt/QtAboutView.h"
#include "adapters/qt/QtInstellingenView.h"
#include "adapters/qt/QtMainView.h"
#include "adapters/qt/QtMicroPauzeView.h"
#include "adapters/qt/QtOefeningenView.h"
#include "adapters/qt/QtPauzeView.h"
#include "adapters/qt/QtStatisticsView.h"

struct EveryWindow {
  EveryWindow()
      : main(std::make_unique<QtMainView>()),
        settings(std::make_unique<QtInstellingenView>()),
        about(std::make_unique<QtAboutView>()),
        tips(std::make_unique<QtOefeningenView>()),
        pauze(std::make_unique<QtPauzeView>()),
        micro(std::make_unique<QtMicroPauzeView>()),
        stats(std::make_unique<QtStatisticsView>()) {}

  struct Named {
    std::string name;
    QWidget* window;
  };
  std::vector<Named> Windows() const {
    return {{"frmMain", main->Widget()},
            {"frmInstellingen", settings->Window().Widget()},
            {"frmAbout", about->Window().Widget()},
            {"frmOefeningen", tips->Window().Widget()},
            {"frmPauze", pauze->Widget()},
            {"frmMicroPauze", micro->Widget()},
            {"frmStatistics", stats->Window().Widget()}};
  }

  std::unique_ptr<QtMainView> main;
  std::unique_ptr<QtInstellingenView> settings;
  std::unique_ptr<QtAboutView> about;
  std::unique_ptr<QtOefeningenView> tips;
  std::unique_ptr<QtPauzeView> pauze;
  std::unique_ptr<QtMicroPauzeView> micro;
  std::unique_ptr<QtStatisticsView> stats;
};

// Pictures of the windows for a person to look at, when an artefacts folder
// is given.
inline void SaveShots(const EveryWindow& all, const QString& suffix) {
  const QString folder = qEnvironmentVariable("TEMPOLINO_ARTIFACTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  for (const auto& w : all.Windows()) {
    w.window->grab().save(folder + "/" + QString::fromStdString(w.name) + suffix + ".png");
  }
}

// The labels, buttons, check boxes, text boxes and lists a user can see on a
// window (hidden controls left out), each with "window/control" as its name.
struct TextControl {
  std::string name;
  QWidget* widget;
};

inline std::vector<TextControl> TextControls(const EveryWindow& all) {
  std::vector<TextControl> out;
  for (const auto& w : all.Windows()) {
    for (QWidget* c : w.window->findChildren<QWidget*>()) {
      const bool text = qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) ||
                        qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c);
      if (!text || !c->isVisibleTo(w.window) || c->objectName().isEmpty()) continue;
      // Parts of a compound control (a list's own line edit) are not controls.
      if (qobject_cast<QComboBox*>(c->parentWidget())) continue;
      out.push_back({w.name + "/" + c->objectName().toStdString(), c});
    }
  }
  return out;
}
