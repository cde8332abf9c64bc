#pragma once

#include <QString>

#include <functional>

class TForm1;

// The program from its first step to the end of its message loop, in the
// order the window needs: the application object, the program's picture,
// the look, the window (whose creation looks the address up), then the
// loop. main() is this call with the shop's address service; the start-up
// benchmark makes the same call with a service of its own, so that what it
// measures is what the program does.
//
// `beforeShow` runs with the window built and the lookup over, just before
// the window is shown. Returns the loop's exit code.
int runProgram(int &argc, char **argv, const QString &addressServiceUrl,
               const std::function<void(TForm1 &)> &beforeShow = {});
