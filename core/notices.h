#pragma once

#include <string>
#include <vector>

// The two canned notices the message panel shows, one text per line, in
// the order they are written.

// Tells the person at the PC that the phone is being flashed and must be
// left alone until it restarts by itself.
std::vector<std::u16string> FlashNotice();

// The shop's bank and wallet accounts and its hotline, built from the
// shop's constants.
std::vector<std::u16string> PaymentDetails();

// The pause between two lines of a notice.
inline constexpr int NoticeLinePauseMs = 50;
