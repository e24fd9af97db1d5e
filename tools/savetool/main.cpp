// savetool: reads, writes and checks save files (see SaveTool.h).

#include "SaveTool.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return savetool::Run(args, std::cout, std::cerr);
}
