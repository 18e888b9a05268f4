/*
 * Hands the command line to RunApp and returns its exit code.
 */
#include "app/App.hpp"

int main(int argc, char** argv) {
    return RunApp(argc, argv);
}
