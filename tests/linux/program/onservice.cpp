// The program as main() starts it, but asking the address service named by
// its one argument: for tests that start the program as a person does,
// against a service of their own on 127.0.0.1.
#include "programstart.h"

#include <QString>

int main(int argc, char *argv[])
{
    const QString serviceUrl = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    return runProgram(argc, argv, serviceUrl);
}
