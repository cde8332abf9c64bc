#pragma once

#include <QString>

class QWidget;

// The application's error box: an error sign, the application's title as
// caption and `message` as its text. Waits until the person closes it.
void showErrorBox(QWidget *parent, const QString &message);
