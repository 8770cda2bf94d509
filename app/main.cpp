#include <cstdio>

#include "platform/runtime/Engine.h"

int main() {
    Engine engine;
    std::printf("citybus\n");
    return 0;
}
