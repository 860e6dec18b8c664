/*
 * Holds only the process entry point, which hands over to runOzmira().
 */
#include "app/main.h"

int main(int argc, char** argv) {
    return runOzmira(argc, argv);
}
