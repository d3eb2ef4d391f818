/*
 * Passes the arguments on before ProgramMain starts; its result becomes the exit status.
 */
#include "app/Application.h"
#include "platform/linux/LinuxProcess.h"

int main(int argc, char** argv)
{
    platform::SetCommandLine(argc, argv);
    return ProgramMain();
}
