// libFuzzer target for Deserialize<GameData> and savetool check (built by the fuzz preset).

#include "FuzzOne.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsave::FuzzOne(data, size);
    return 0;
}
