#pragma once

#include <QStringList>

// The two canned notices the message panel shows, one text per line, in
// the order they are written.

// Tells the person at the PC that the phone is being flashed and must be
// left alone until it restarts by itself.
QStringList FlashNotice();

// The shop's bank and wallet accounts and its hotline, built from the
// shop's constants.
QStringList PaymentDetails();
