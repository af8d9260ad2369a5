#pragma once
// A PNG file (or resource) read by Qt's own decoder, without asking the
// image-format plugins, so that none of them is loaded for it.
#include <QPixmap>
#include <QString>

QPixmap ReadPng(const QString& path);
