#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/net/ThreadPool.h"

int main(int argc, char** argv) {
    int result =
        app::RunProgram(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    // Jobs drained during static destruction could find other objects already gone.
    engine::ThreadPool::Shared().Shutdown();
    return result;
}
