/*
 * Passes the arguments and the standard streams to RunVarnelctl and returns its exit status.
 */
#include <iostream>

#include "cli/varnelctl.h"

int main(int argc, char** argv)
{
    return varnel::RunVarnelctl(argc, argv, std::cout, std::cerr);
}
