#include "adapters/qt/QtMainView.h"

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "adapters/qt/ColouredFrame.h"
#include "adapters/qt/DesignFont.h"
#include "adapters/qt/NativeWindow.h"
#include "ui/main/MainMenu.h"

namespace {
const QColor kBackground(0xFF, 0xE0, 0xC0);
const QColor kLine(0x80, 0x00, 0x00);
}  // namespace

QtMainView::QtMainView() {
  QWidget* form = Widget();
  form->setObjectName("frmMain");
  form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  SetCaption("RSI Tempolino");
  SetBackground(kBackground);

  auto* bar = new QMenuBar;
  menu_ = bar->addMenu(kMainMenuCaption);
  menu_->setObjectName("mnuMenu");
  AddItems(menu_, MainMenuEntries());
  SetMenuBar(bar);
  SetClientSize(334, 162, true);

  AddLabel("Label5", "Breaktime setting:", 64, 40, 105, 17, false);
  lblPauzeTijd_.Bind(AddLabel("lblPauzeTijd", "0", 200, 40, 49, 17, false));
  AddLabel("Label2", "Idle time (sec):", 64, 64, 121, 17, false);
  label1_.Bind(AddLabel("Label1", "0", 200, 64, 65, 17, true));
  AddLabel("Label6", "Microbreak in:", 64, 88, 121, 17, false);
  lblMicro_.Bind(AddLabel("lblMicroPauzeTeller", "0", 200, 88, 65, 17, true));
  AddLabel("lblTijdTotMiniBreak", "Time till next break:", 64, 112, 121, 17, false);
  lblBreak_.Bind(AddLabel("lblBreak", "3600", 200, 112, 73, 17, true));

  AddLine(48, 24, 288, 24);    // Line2(0)
  AddLine(48, 136, 288, 136);  // Line2(1)
  AddLine(48, 24, 48, 136);    // Line1(0)
  AddLine(288, 24, 288, 136);  // Line1(1)
  AddLine(0, 0, 360, 0);       // Line2(2), along the top edge

  // Never shown, never used.
  AddLabel("Label4", "Bezig:", 64, 144, 41, 17, false)->hide();
  AddLabel("Label3", "Label3", 112, 144, 57, 17, false)->hide();
  auto* chk = new QCheckBox("&Toetsen afvangen...", Client());
  chk->setObjectName("chkDisable");
  chk->setGeometry(224, 144, 249, 33);
  chk->hide();
  QObject::connect(chk, &QCheckBox::clicked, [this] { if (handlers_) handlers_->chkDisable_Click(); });

  tray1_ = new QWidget(Client());
  tray1_->setObjectName("Tray1");
  tray1_->setGeometry(304, 96, 36, 36);

  MoveFrame(130, 121);  // the outer frame's top-left corner on the screen
  // The native window is made now, before its menu bar is measured: a main
  // window that stays in the tray has one too, so that the desktop's
  // accessibility tree lists it and its labels.
  MakeNativeWindow();
  AddNativeHint([this](QWidget* window) { TaskbarHint(window); });
  // A fixed window with its control box and close button, no minimize or
  // maximize button; the program and the desktop minimize it to the tray.
  SetFunctions({.move = true, .close = true, .minimizable = true, .menu = true});
}

void QtMainView::TaskbarHint(QWidget* window) {
  if (!trayHost_ || trayHost_()) NativeSetSkipTaskbar(window);
  else NativeSetInTaskbar(window);
}

void QtMainView::SetTrayHostQuery(std::function<bool()> present) {
  trayHost_ = std::move(present);
  if (Widget()->isVisible()) TaskbarHint(Widget());
}

void QtMainView::SetVisible(bool visible) {
  if (!visible && trayHost_ && !trayHost_() && Widget()->isVisible()) {
    // Nowhere to be found again if hidden: stay minimized instead.
    keptOnScreen_ = true;
    TaskbarHint(Widget());
    return;
  }
  keptOnScreen_ = false;
  QtWindow::SetVisible(visible);
}

void QtMainView::TrayHostChanged(bool present) {
  if (Widget()->isVisible()) TaskbarHint(Widget());
  // The tray went away with the window in it: the window comes back, as at
  // a start without a tray.
  if (!present && !IsUnloaded() && !Widget()->isVisible() && State() == WindowState::Minimized) {
    SetState(WindowState::Normal);
    QtWindow::SetVisible(true);
    return;
  }
  // A window kept on the screen for want of a tray goes there now.
  if (present && keptOnScreen_ && State() == WindowState::Minimized) {
    keptOnScreen_ = false;
    QtWindow::SetVisible(false);
  }
}

void QtMainView::AddItems(QMenu* menu, const std::vector<MenuEntry>& entries) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind == MenuEntry::Kind::Separator) {
      menu->addSeparator();
      continue;
    }
    QAction* action = nullptr;
    if (entry.kind == MenuEntry::Kind::Submenu) {
      QMenu* sub = menu->addMenu(entry.caption);
      sub->setObjectName(entry.name);
      action = sub->menuAction();
      AddItems(sub, entry.items);
    } else {
      action = menu->addAction(entry.caption);
      action->setObjectName(entry.name);
      action->setCheckable(entry.kind == MenuEntry::Kind::Check);
      QObject::connect(action, &QAction::triggered, [this, command = entry.command](bool checked) {
        RunMenuCommand(command, checked, handlers_, featureEvents_);
      });
    }
    items_.push_back({&entry, action});
    switch (entry.command) {
      case MenuCommand::Tips: tips_ = action; break;
      case MenuCommand::PauseMenu: pause_ = action; break;
      case MenuCommand::Resume: resume_ = action; break;
      case MenuCommand::Warn: warn_ = action; break;
      case MenuCommand::FullScreen: fullScreen_ = action; break;
      default: break;
    }
  }
  ShowState();
}

void QtMainView::ShowState() {
  for (const auto& [entry, action] : items_) {
    action->setVisible(MenuEntryVisible(*entry, state_));
    if (action->isCheckable()) action->setChecked(MenuEntryChecked(*entry, state_));
  }
}

void QtMainView::ShowPaused(bool paused) {
  state_.paused = paused;
  ShowState();
}

void QtMainView::SetWarnChecked(bool checked) {
  state_.warn = checked;
  ShowState();
}

void QtMainView::SetFullScreenChecked(bool checked) {
  state_.fullScreen = checked;
  ShowState();
}

void QtMainView::SetHandlers(IMainEvents* handlers) {
  handlers_ = handlers;
  SetEvents(handlers);
}

QLabel* QtMainView::AddLabel(const QString& name, const QString& text, int left, int top,
                             int width, int height, bool bold) {
  auto* label = new QLabel(text, Client());
  label->setObjectName(name);
  // Numbers and fixed captions, never markup: no rich-text test each time
  // the tick sets them.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setFont(DesignFont("MS Sans Serif", 8.25, bold));
  PlaceAt(label, left, top, width, height);
  return label;
}

void QtMainView::AddLine(int x1, int y1, int x2, int y2) {
  QFrame* line = ColouredFrame(Client(), "line", kLine);
  line->setGeometry(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                    std::abs(y2 - y1) + 1);
  line->lower();
}
