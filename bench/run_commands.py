#!/usr/bin/env python3
"""Times whole commands against their floors, in interleaved rounds so that a change in the
machine's load hits both alike: `velloran dump --bodies` of the large project against `cat` of
the same file, and `velloran render` of the demo against `velloran --version`. Prints the median
wall time, the median CPU time (user and system), the median peak resident memory and the ratios
of the medians; on a busy machine the CPU times are the steadier measure. Further velloran
programs given as LABEL=PATH are timed in the same rounds (to compare two builds).

Usage: run_commands.py MAKE_LARGE_PROJECT VELLORAN [LABEL=VELLORAN ...] [--runs N]"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(argv):
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{' '.join(argv)} failed with {status}")
    return elapsed, (usage.ru_utime + usage.ru_stime) * 1000, usage.ru_maxrss / 1024


def main():
    args = sys.argv[1:]
    runs = 7
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i:i + 2]
    make_large, velloran = args[0], args[1]
    builds = [("", velloran)] + [tuple(a.split("=", 1)) for a in args[2:]]
    root = os.path.dirname(os.path.abspath(__file__))
    demo = os.path.join(root, "..", "examples", "demo")
    work = tempfile.mkdtemp()
    try:
        large = os.path.join(work, "large.vlrprj")
        subprocess.run([make_large, large], check=True)
        png = os.path.join(work, "out.png")
        size_mb = os.path.getsize(large) / 1e6
        rows = [("cat of the large project", ["cat", large])]
        for label, exe in builds:
            tag = f" [{label}]" if label else ""
            rows.append((f"dump --bodies ({size_mb:.0f} MB){tag}", [exe, "dump", large, "--bodies"]))
        for label, exe in builds:
            tag = f" [{label}]" if label else ""
            rows.append((f"velloran --version{tag}", [exe, "--version"]))
            rows.append((f"render of the demo{tag}", [exe, "render", demo, "-o", png]))
        for _, argv in rows:
            run_once(argv)  # warm the file cache
        results = {name: [] for name, _ in rows}
        for _ in range(runs):
            for name, argv in rows:
                results[name].append(run_once(argv))
        medians, cpu = {}, {}
        for name, _ in rows:
            times, cpus, rss = zip(*results[name])
            medians[name] = statistics.median(times)
            cpu[name] = statistics.median(cpus)
            print(f"{name:40s} median {medians[name]:8.1f} ms  (min {min(times):7.1f}, "
                  f"max {max(times):7.1f})  CPU {cpu[name]:8.1f} ms  "
                  f"peak RSS {statistics.median(rss):7.1f} MB")
        for label, _ in builds:
            tag = f" [{label}]" if label else ""
            dump, render, version = (f"dump --bodies ({size_mb:.0f} MB){tag}",
                                     f"render of the demo{tag}", f"velloran --version{tag}")
            cat = "cat of the large project"
            print(f"ratios{tag}: dump / cat {medians[dump] / medians[cat]:.1f}x "
                  f"(CPU {cpu[dump] / cpu[cat]:.1f}x), render / --version "
                  f"{medians[render] / medians[version]:.1f}x "
                  f"(CPU {cpu[render] / cpu[version]:.1f}x)")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
