#pragma once

#include <string>
#include <vector>

// Every process argument, the program path first; filled by main.
extern std::vector<std::string> g_argv;

std::vector<std::string> argHandler(int& argc, char** argv);

// The program entry: echoes the arguments and runs the application on the
// first argument after the program path.
int runOzmira(int argc, char** argv);
