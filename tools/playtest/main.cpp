// playtest: starts battles directly and plays them headless (see Playtest.h).

#include "Options.h"
#include "Playtest.h"

#include <iostream>
#include <variant>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = playtest::ParseOptions(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "playtest: " << *error << "\n" << playtest::Usage();
        return 2;
    }
    return playtest::RunPlaytest(std::get<playtest::Options>(parsed), std::cout);
}
