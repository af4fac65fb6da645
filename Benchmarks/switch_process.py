#!/usr/bin/env python3
"""A switch as a whole process against the bare loop of its renames, paired, and its system calls.

For each size N, in a home laid out in a temporary folder of the current directory (so that the
figures come from the disk the script is run in) with N items on each of two desktops: ROUNDS
pairs of one round trip A -> B -> A by the engine (SwitchProcessDriver: two switches in one
process) and the same moves by the bare renameat2(RENAME_NOREPLACE) loop (BareRenameLoop), in
turn, after one of each to warm up. Prints the medians of each one's wall time and user time and
the median of the pairs' wall-time ratios (with its least and greatest), and the switches' user
time per moved item over all rounds, and how much of it is above the loop's. Each round also runs
the floor (SwitchProcessDriver floor: the same process started, the same moves and the store's
writes and flushes in the journal's order, in plain system calls and nothing else): its wall
median, its ratio to the loop and the switch's ratio to it, medians of the rounds with their least
and greatest. Then, from strace's
own counts (strace -c), the system calls of one switch: those of a process that switches once
less those of one that does not switch; and, from strace's lines of a process of one switch, how
often it opens config.json to read it and renames a new one onto it. Prints, never asserts.

Usage: switch_process.py BUILD_DIR [ROUNDS] [N ...]   (defaults: 7 rounds; 1000 10000 50000)
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run(argv):
    """Runs argv to its end: (wall seconds, user seconds, system seconds)."""
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)} failed with {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_utime, usage.ru_stime


def syscall_counts(argv):
    """strace -c's table for argv, as {name: (calls, errors)}."""
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as out:
        subprocess.run(["strace", "-f", "-c", "-o", out.name] + argv, check=True, stdout=subprocess.DEVNULL)
        counts = {}
        for line in out.read().splitlines():
            # "% time  seconds  usecs/call  calls  [errors]  syscall"
            fields = line.split()
            if len(fields) not in (5, 6) or not fields[3].isdigit() or fields[-1] == "total":
                continue
            counts[fields[-1]] = (int(fields[3]), int(fields[4]) if len(fields) == 6 else 0)
        return counts


def one_switch_less_none(driver, home):
    """The calls of one switch: a process that switches once less one that does not switch."""
    once = syscall_counts([driver, "switch", home, "B"])
    none = syscall_counts([driver, "switch", home])
    # Back to the first desktop, untraced.
    run([driver, "switch", home, "A"])
    return {name: (calls - none.get(name, (0, 0))[0], errors - none.get(name, (0, 0))[1])
            for name, (calls, errors) in once.items()}


def document_io(driver, home):
    """How often a process of one switch opens config.json to read it and renames a new one onto it."""
    config = os.path.join(home, "QuorVane Desktops", ".store", "config.json")
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as out:
        subprocess.run(["strace", "-f", "-qq", "-e", "trace=open,openat,rename,renameat,renameat2", "-o", out.name,
                        driver, "switch", home, "B"], check=True, stdout=subprocess.DEVNULL)
        lines = out.read().splitlines()
    run([driver, "switch", home, "A"])
    reads = sum(1 for line in lines if "open" in line and f'"{config}"' in line and "O_RDONLY" in line)
    writes = sum(1 for line in lines if "rename" in line and line.split(") = ")[0].endswith(f'"{config}"'))
    return reads, writes


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    sizes = [int(n) for n in sys.argv[3:]] or [1000, 10000, 50000]
    driver = os.path.join(build, "Benchmarks", "SwitchProcessDriver")
    bare = os.path.join(build, "Benchmarks", "BareRenameLoop")
    for tool in (driver, bare):
        if not os.access(tool, os.X_OK):
            sys.exit(f"no {tool} (build the benchmarks first)")
    work = tempfile.mkdtemp(prefix="switch-process-", dir=os.getcwd())
    try:
        floors = []
        print(f"{rounds} pairs each, one round trip (4N moves) a run; wall and user medians")
        print(f"{'items':>7} {'bare wall':>11} {'switch wall':>12} {'ratio':>6} {'(min-max)':>12}"
              f" {'bare user':>10} {'switch user':>12} {'user/item':>10} {'above bare':>11}")
        for n in sizes:
            home = os.path.join(work, f"home-{n}")
            run([driver, "make", home, str(n)])
            engine = [driver, "switch", home, "B", "A"]
            loop = [bare, home]
            least = [driver, "floor", home]
            run(loop)
            run(engine)
            run(least)
            bare_runs, switch_runs, floor_runs, ratios = [], [], [], []
            for _ in range(rounds):
                bare_runs.append(run(loop))
                switch_runs.append(run(engine))
                floor_runs.append(run(least))
                ratios.append(switch_runs[-1][0] / bare_runs[-1][0])
            floors.append((n, floor_runs, bare_runs, switch_runs))
            moves = 4 * n
            bare_wall = statistics.median(r[0] for r in bare_runs)
            switch_wall = statistics.median(r[0] for r in switch_runs)
            bare_user = statistics.median(r[1] for r in bare_runs)
            switch_user = statistics.median(r[1] for r in switch_runs)
            # The kernel shares a process's time out between user and system by its clock ticks:
            # per item, the whole of the rounds' user time tells more than one run's.
            per_item = sum(r[1] for r in switch_runs) / (rounds * moves)
            above = per_item - sum(r[1] for r in bare_runs) / (rounds * moves)
            print(f"{n:>7} {bare_wall * 1e3:>8.1f} ms {switch_wall * 1e3:>9.1f} ms {statistics.median(ratios):>6.2f}"
                  f" {min(ratios):>5.2f}-{max(ratios):<5.2f} {bare_user * 1e3:>7.1f} ms {switch_user * 1e3:>9.1f} ms"
                  f" {per_item * 1e6:>7.2f} us {above * 1e6:>8.2f} us")

        print(f"{'items':>7} {'floor wall':>11} {'floor/bare':>10} {'(min-max)':>12} {'switch/floor':>12} {'(min-max)':>12}")
        for n, floor_runs, bare_runs, switch_runs in floors:
            over_bare = [f[0] / b[0] for f, b in zip(floor_runs, bare_runs)]
            under_switch = [s[0] / f[0] for s, f in zip(switch_runs, floor_runs)]
            print(f"{n:>7} {statistics.median(r[0] for r in floor_runs) * 1e3:>8.1f} ms {statistics.median(over_bare):>10.2f}"
                  f" {min(over_bare):>5.2f}-{max(over_bare):<5.2f} {statistics.median(under_switch):>12.2f}"
                  f" {min(under_switch):>5.2f}-{max(under_switch):<5.2f}")

        if shutil.which("strace") is None:
            print("no strace: system calls not counted")
            return
        for n in sizes:
            home = os.path.join(work, f"home-{n}")
            calls = one_switch_less_none(driver, home)
            reads, writes = document_io(driver, home)
            readlink = calls.get("readlink", (0, 0))
            print(f"one switch of {n} items each way: renameat2 {calls.get('renameat2', (0, 0))[0]} (2N = {2 * n}),"
                  f" fsync {calls.get('fsync', (0, 0))[0]}, readlink {readlink[0]} ({readlink[1]} failing),"
                  f" all calls {sum(c for c, _ in calls.values())}; config.json read {reads}, written {writes}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
