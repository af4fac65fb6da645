/*
 * Calls go, probe and used on a given runner, discarding results.
 */
#include "Controller/Runner.h"

void check(quorvane::Runner &runner)
{
    runner.go();
    (void)runner.probe();
    (void)runner.used();
}
