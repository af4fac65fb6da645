/*
 * Runs go once on a Runner over a default Env.
 */
#include "Controller/Runner.h"

int main()
{
    quorvane::Env env;
    int store = 0;
    quorvane::Runner runner({env, store});
    runner.go();
}
