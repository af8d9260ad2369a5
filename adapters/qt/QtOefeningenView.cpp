/*
 * Builds the whole window once, in the constructor. The widgets are made as children of the client
 * area or of the group box, so Qt's parent ownership deletes them and the members are plain
 * pointers for the accessors. Places are fixed design coordinates, and no layout is set up here.
 */
#include "adapters/qt/QtOefeningenView.h"

#include "adapters/qt/EnterPresses.h"
#include "adapters/qt/QtControl.h"
#include "adapters/qt/QtDialogControls.h"
#include "adapters/qt/QtText.h"

QtOefeningenView::QtOefeningenView() {
  QWidget* window = form_.Widget();
  window->setObjectName("frmOefeningen");
  form_.SetCaption(tx("RSI Tempolino Pro - Anti RSI Oefeningen"));
  form_.SetClientSize(662, 338, false);  // sizable, with the usual title-bar buttons
  window->setFont(DesignFont("MS Sans Serif", 8.25));
  QWidget* c = form_.Client();

  label1_ = new DesignLabel(qtx("Anti-RSI Oefeningen"), c);
  label1_->setObjectName("Label1");
  label1_->setFont(DesignFont("Arial", 15.75));
  PlaceAt(label1_, 9, 13, 378, 32);

  frame1_ = new QGroupBox(qtx("Oefening"), c);
  frame1_->setObjectName("Frame1");
  PlaceAt(frame1_, 7, 46, 647, 228);

  text1_ = new QPlainTextEdit(frame1_);
  text1_->setObjectName("Text1");
  text1_->setFont(DesignFont("Arial", 9.75));
  // CR LF pairs become the text's line ends.
  text1_->setPlainText(QString::fromStdString(frmOefeningen::Text1()));
  // Measured from the group box, not the client area: 18 + 620 = 638 fits its width of 647.
  PlaceAt(text1_, 18, 22, 620, 174);

  command1_ = new QPushButton(qtx("Volgende oefening"), c);
  command1_->setObjectName("Command1_0");
  PlaceAt(command1_, 196, 286, 143, 41);
  command2_ = new QPushButton(qtx("Terug"), c);
  command2_->setObjectName("Command2");
  PlaceAt(command2_, 568, 283, 85, 41);
  PressOnEnter(command1_);
  PressOnEnter(command2_);
}
