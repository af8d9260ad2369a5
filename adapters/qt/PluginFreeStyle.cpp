#include "adapters/qt/PluginFreeStyle.h"

#include <QGuiApplication>
#include <QStyleOption>

#include "adapters/qt/PngFile.h"

PluginFreeStyle::PluginFreeStyle(const QString& styleName) : QProxyStyle(styleName) {}

QIcon PluginFreeStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                    const QWidget* widget) const {
  // Only the styles whose icon comes from the common files, as the fusion
  // and windows styles' does; any other style keeps its own.
  const QString base = baseStyle()->name().toLower();
  if (icon != SP_ToolBarHorizontalExtensionButton || (base != "fusion" && base != "windows"))
    return QProxyStyle::standardIcon(icon, option, widget);
  const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
  const QString name =
      rtl ? QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-rtl-%1.png")
          : QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png");
  QIcon result;
  for (int size : {8, 16, 32}) result.addPixmap(ReadPng(name.arg(size)));
  return result;
}
