#pragma once
// A text a person reads, in the user's language, as Qt takes it.
#include <QString>

#include "text/Translate.h"

inline QString qtx(const char* source) { return QString::fromStdString(tx(source)); }
