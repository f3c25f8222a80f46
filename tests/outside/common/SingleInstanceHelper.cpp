// A later copy of the program for the single-instance tests: it must find the lock taken and
// hand over the command given on its command line. Exit 0 when it did.
#include "outside/common/SingleInstance.h"

#include <QCoreApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const UINT command = argc > 1 ? static_cast<UINT>(std::strtoul(argv[1], nullptr, 10)) : 0;
    OCSingleInstance* guard = OCSingleInstance::Instance();
    if (guard->Create(128, 0, 0))
        return 2;
    return guard->ActivateRunningInstance(command) ? 0 : 3;
}
