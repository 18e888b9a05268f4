#include "app/App.hpp"

int RunApp(int, char**) { return 0; }
