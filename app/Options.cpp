#include "app/Options.h"

#include <cstdlib>

namespace app {

Options Options::Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> std::string {
            if (i + 1 >= args.size()) {
                o.errors.push_back(std::string(flag) + " needs a value");
                return "";
            }
            return args[++i];
        };
        if (a == "--demo") {
            o.demo = true;
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.demoName = args[++i];
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            o.scene = value("--scene");
        } else if (a == "--frames") {
            std::string v = value("--frames");
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || end == nullptr || *end != '\0' || n < 0) {
                o.errors.push_back("--frames needs a whole number of frames, got '" + v + "'");
            } else {
                o.frames = n;
            }
        } else if (a == "--screenshot") {
            o.screenshot = value("--screenshot");
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            o.errors.push_back("unknown argument '" + a + "'");
        }
    }
    return o;
}

std::string Options::Usage() {
    return "usage: mixsip [--demo [name]] [--headless] [--scene NAME] [--frames N] "
           "[--screenshot FILE.png]\n";
}

}  // namespace app
