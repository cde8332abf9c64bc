#pragma once

#include "formlayout.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

// The window is designed in Tahoma. Where a system has no Tahoma, one sans
// family that has every Vietnamese letter stands in for it everywhere, so
// that Qt never has to borrow glyphs from a second font within one line.

// Picks the family from what is installed; `coversVietnamese` tells whether
// a family has the Vietnamese letters. Falls back to `systemSans` when no
// candidate is installed.
QString chooseUiFamily(const QStringList &installed,
                       const std::function<bool(const QString &)> &coversVietnamese,
                       const QString &systemSans);

// The family for this system, looked up once.
QString uiFontFamily();

// The window's font with a character height of `pixels` at 96 DPI.
QFont uiFont(int pixels, bool bold = false);

// One of the form's fonts.
QFont uiFont(FormFont font);
