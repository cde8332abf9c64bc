#pragma once

#include <QString>

// The program from its first step to the end of its message loop, in the
// order the window needs: the lookup's exchange started, the application
// object, the look, the window (whose creation takes the lookup's answer),
// then the loop. main() is this call with the shop's address service.
// Returns the loop's exit code.
int runProgram(int &argc, char **argv, const QString &addressServiceUrl);
