/*
 * Turns the process arguments into strings, keeps them in g_argv, echoes them and runs the
 * application until it ends, returning its exit status.
 */
#include <iostream>

#include "app/gtktovuapp.h"
#include "app/main.h"

std::vector<std::string> g_argv;

std::vector<std::string> argHandler(int& argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return args;
}

int runOzmira(int argc, char** argv) {
    g_argv = argHandler(argc, argv);
    std::cout << "TOVU g_argv " << g_argv.size() << std::endl;
    std::string path;
    if (!g_argv.empty()) {
        if (g_argv.size() > 1) {
            // Stays empty without a first argument; further arguments are echoed but not used
            // here.
            path = g_argv[1];
        }
        for (const auto& arg : g_argv) {
            std::cout << " * `" << arg << "'" << std::endl;
        }
    }
    auto app = GtkTovuApp::create(path);
    // The toolkit is not given the command line.
    return app->run();
}
