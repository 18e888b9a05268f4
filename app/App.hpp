/*
 * Runs the whole app, startup to shutdown.
 */
#pragma once

// Bad options or an unknown scene return 2.
int RunApp(int argc, char** argv);
