#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/TaskDemo.h"
#include "app/demos/LiquidDemo.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options = app::Options::Parse(args);
    if (!options.errors.empty()) {
        for (const auto& e : options.errors) std::cerr << "mixsip: " << e << "\n";
        std::cerr << app::Options::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::Options::Usage();
        return 0;
    }
    if (options.demo && options.demoName.empty()) return app::RunTaskDemo(std::cout);
    if (options.demo && options.demoName == "liquid") return app::RunLiquidDemo();
    if (options.demo) {
        std::cerr << "mixsip: no demo named '" << options.demoName << "'\n";
        return 2;
    }
    // Until the game's scenes exist, the program plays its demo.
    return app::RunTaskDemo(std::cout);
}
