/*
 * Builds the main window with its menu, its countdown labels and the lines around them, and keeps
 * the menu in step with the program's state. The menu is generated from a table of entries;
 * AddItems pairs each entry with its action in items_. The setters change one field of state_ and
 * call ShowState, which then goes through all those pairs again. Clicks travel the other way,
 * through RunMenuCommand to the event objects registered with the view. Showing and hiding pass
 * through trayHost_, which also decides about the task-bar entry.
 */
#include "adapters/qt/QtMainView.h"

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "adapters/qt/Accessible.h"
#include "adapters/qt/ColouredFrame.h"
#include "adapters/qt/DesignFont.h"
#include "adapters/qt/NativeWindow.h"
#include "ui/main/MainMenu.h"
#include "adapters/qt/QtText.h"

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
  menu_ = bar->addMenu(qtx(kMainMenuCaption));
  menu_->setObjectName("mnuMenu");
  AddItems(menu_, MainMenuEntries());
  SetMenuBar(bar);
  SetClientSize(334, 162, true);

  // Each value is labelled by the caption to its left.
  QLabel* caption = AddLabel("Label5", qtx("Breaktime setting:"), 64, 40, 105, 17, false);
  // The texts given here show until the program sets a caption through the bound control.
  QLabel* value = AddLabel("lblPauzeTijd", "0", 200, 40, 49, 17, false);
  accessible::LinkCaption(caption, value);
  lblPauzeTijd_.Bind(value);
  caption = AddLabel("Label2", qtx("Idle time (sec):"), 64, 64, 121, 17, false);
  value = AddLabel("Label1", "0", 200, 64, 65, 17, true);
  accessible::LinkCaption(caption, value);
  label1_.Bind(value);
  caption = AddLabel("Label6", qtx("Microbreak in:"), 64, 88, 121, 17, false);
  value = AddLabel("lblMicroPauzeTeller", "0", 200, 88, 65, 17, true);
  accessible::LinkCaption(caption, value);
  lblMicro_.Bind(value);
  caption = AddLabel("lblTijdTotMiniBreak", qtx("Time till next break:"), 64, 112, 121, 17, false);
  value = AddLabel("lblBreak", "3600", 200, 112, 73, 17, true);
  accessible::LinkCaption(caption, value);
  lblBreak_.Bind(value);

  AddLine(48, 24, 288, 24);    // Line2(0)
  AddLine(48, 136, 288, 136);  // Line2(1)
  AddLine(48, 24, 48, 136);    // Line1(0)
  AddLine(288, 24, 288, 136);  // Line1(1)
  // 361 pixels wide in a client area of 334, so the client's edge cuts it off.
  AddLine(0, 0, 360, 0);       // Line2(2), along the top edge

  // Never shown, never used: not in the accessibility tree either.
  QLabel* unused = AddLabel("Label4", qtx("Bezig:"), 64, 144, 41, 17, false);
  unused->hide();
  accessible::LeaveOut(unused);
  unused = AddLabel("Label3", "Label3", 112, 144, 57, 17, false);
  unused->hide();
  accessible::LeaveOut(unused);
  auto* chk = new QCheckBox(qtx("&Toetsen afvangen..."), Client());
  chk->setObjectName("chkDisable");
  chk->setGeometry(224, 144, 249, 33);
  chk->hide();
  accessible::LeaveOut(chk);
  QObject::connect(chk, &QCheckBox::clicked, [this] { if (handlers_) handlers_->chkDisable_Click(); });

  tray1_ = new QWidget(Client());
  tray1_->setObjectName("Tray1");
  tray1_->setGeometry(304, 96, 36, 36);
  accessible::LeaveOut(tray1_);  // a picture

  MoveFrame(130, 121);  // the outer frame's top-left corner on the screen
  // The native window is made now, before its menu bar is measured: a main
  // window that stays in the tray has one too, so that the desktop's
  // accessibility tree lists it and its labels.
  MakeNativeWindow();
  // Asks trayHost_ each time the hint is applied, so it follows the rule's present answer and not
  // the one at construction.
  AddNativeHint([this](QWidget* window) {
    if (trayHost_.TaskbarEntry()) NativeSetInTaskbar(window);
    else NativeSetSkipTaskbar(window);
  });
  // A fixed window with its control box and close button, no minimize or
  // maximize button; the program and the desktop minimize it to the tray.
  SetFunctions({.move = true, .close = true, .minimizable = true, .menu = true});
}

// Applies the same choice as the native hint in the constructor, but at once, to the window as it
// stands.
void QtMainView::SetTaskbarEntry(bool entry) {
  if (entry) NativeSetInTaskbar(Widget());
  else NativeSetSkipTaskbar(Widget());
}

// Calls itself for submenus. The address of each entry is kept in items_ and in the click handler,
// so the entries must outlive the menu and must not move.
void QtMainView::AddItems(QMenu* menu, const std::vector<MenuEntry>& entries) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind == MenuEntry::Kind::Separator) {
      // Separators get no pair in items_, so ShowState leaves them visible whatever the state.
      menu->addSeparator();
      continue;
    }
    QAction* action = nullptr;
    if (entry.kind == MenuEntry::Kind::Submenu) {
      QMenu* sub = menu->addMenu(qtx(entry.caption));
      sub->setObjectName(entry.name);
      // A submenu is represented by the action that opens it, so it can be hidden like any other
      // item.
      action = sub->menuAction();
      AddItems(sub, entry.items);
    } else {
      action = menu->addAction(qtx(entry.caption));
      action->setObjectName(entry.name);
      action->setCheckable(entry.kind == MenuEntry::Kind::Check);
      // The event pointers are read at the click, so they may be registered after the menu is
      // built. For a check item, Qt has already flipped the mark, and checked is the new value.
      QObject::connect(action, &QAction::triggered, [this, &entry](bool checked) {
        RunMenuCommand(entry, checked,
                       {handlers_, featureEvents_, breakOptionsEvents_, recordEvents_});
      });
    }
    items_.push_back({&entry, action});
    // Remembers the actions that the header's accessors give out; an accessor stays null if the
    // table has no entry with its command.
    switch (entry.command) {
      case MenuCommand::Tips: tips_ = action; break;
      case MenuCommand::PauseMenu: pause_ = action; break;
      case MenuCommand::Resume: resume_ = action; break;
      case MenuCommand::Warn: warn_ = action; break;
      case MenuCommand::FullScreen: fullScreen_ = action; break;
      default: break;
    }
  }
  // Also runs at the end of each submenu's pass, before that submenu's own action is in items_;
  // the outermost call comes last and covers them all.
  ShowState();
}

// Visibility and marks are worked out afresh from state_ alone, so calling it again does no harm
// and the order of the setters does not matter.
void QtMainView::ShowState() {
  for (const auto& [entry, action] : items_) {
    action->setVisible(MenuEntryVisible(*entry, state_));
    // setChecked does not emit triggered, so showing a state never runs the menu command. It also
    // puts back a mark that a click flipped if state_ did not change.
    if (action->isCheckable()) action->setChecked(MenuEntryChecked(*entry, state_));
  }
}

// The whole menu is shown again, not just this option's item, because the rules for each entry
// take the complete state.
void QtMainView::SetBreakOptionChecked(BreakOption option, bool checked) {
  state_.breakOptions[option] = checked;
  ShowState();
}

void QtMainView::SetKeepRecordChecked(bool checked) {
  state_.keepRecord = checked;
  ShowState();
}

// Changes only what the menu shows; the pausing itself happens elsewhere.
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

// The same object gets the menu commands and, through SetEvents, the window's own events.
void QtMainView::SetHandlers(IMainEvents* handlers) {
  handlers_ = handlers;
  SetEvents(handlers);
}

// The client area owns the label; the pointer returned is for binding it and linking it to its
// caption.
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

// Both end points count, hence the + 1: (48, 24) to (288, 24) gives 241 x 1 and (48, 24) to (48,
// 136) gives 1 x 113, so the frame's corners meet. The ends may come in either order.
void QtMainView::AddLine(int x1, int y1, int x2, int y2) {
  QFrame* line = ColouredFrame(Client(), "line", kLine);
  line->setGeometry(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                    std::abs(y2 - y1) + 1);
  // Goes below its sibling widgets, so a line never covers a label.
  line->lower();
  accessible::LeaveOut(line);
}
