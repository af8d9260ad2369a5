#pragma once
// The application's style, unchanged but for the one icon that every menu bar
// asks for when it is made (its overflow button): that icon is read from
// Qt's own PNG files without the image-format plugins, so that a program
// that shows no picture of another format never loads them.
#include <QProxyStyle>

class PluginFreeStyle : public QProxyStyle {
 public:
  // The style of that name (the one the application chose) with this icon.
  explicit PluginFreeStyle(const QString& styleName);
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override;
};
