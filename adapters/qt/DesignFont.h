#pragma once
// A font by its design name and size; where that family is not installed,
// the closest sans-serif font at the same size.
#include <QFont>
#include <QString>

QFont DesignFont(const QString& family, double points, bool bold = false, bool underline = false);
