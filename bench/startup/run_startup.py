#!/usr/bin/env python3
"""Times the player from exec to its first painted form, against a Qt Widgets program that shows
one empty window, and the designer from exec to its window painted with the demo open, under Xvfb. Each program ends right after its first paint
(VELLORAN_QUIT_AFTER_PAINT), so the wall time of the process is the start-up; the resident
memory is the process's peak.

Usage: run_startup.py VELLORAN QT_FLOOR MAKE_STARTUP_MENU [RUNS]"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(argv, env):
    start = time.perf_counter()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{argv[0]} failed with {status}")
    return elapsed, usage.ru_maxrss / 1024


def measure(name, argv, env, runs):
    run_once(argv, env)  # warm the file cache
    times, rss = zip(*(run_once(argv, env) for _ in range(runs)))
    med = statistics.median(times)
    print(f"{name:34s} median {med:7.1f} ms  (min {min(times):6.1f}, max {max(times):6.1f})"
          f"  peak RSS {statistics.median(rss):6.1f} MB")
    return med


def main():
    velloran, floor, make_menu = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 15
    root = os.path.dirname(os.path.abspath(__file__))
    work = tempfile.mkdtemp()
    xvfb = None
    try:
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        display = os.read(read, 16).decode().strip()
        env = dict(os.environ, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb",
                   VELLORAN_QUIT_AFTER_PAINT="1")

        demo = os.path.join(work, "demo")
        shutil.copytree(os.path.join(root, "..", "..", "examples", "demo"), demo)
        big = os.path.join(work, "big")
        os.mkdir(big)
        subprocess.run([make_menu, big], check=True)
        for folder in (demo, big):
            subprocess.run([velloran, "build", folder], check=True, stdout=subprocess.DEVNULL)

        base = measure("Qt floor (one empty window)", [floor], env, runs)
        d = measure("demo menu (its splash form)", [os.path.join(demo, "demo.exe")], env, runs)
        b = measure("first form with 200 objects", [os.path.join(big, "startup.exe")], env, runs)
        # the designer keeps its settings in the work folder, not the user's
        designer_env = dict(env, HOME=work, XDG_DATA_HOME=os.path.join(work, "data"))
        g = measure("designer with the demo open", [velloran, demo], designer_env, runs)
        print(f"ratios to the floor: demo {d / base:.2f}x, 200 objects {b / base:.2f}x")
        print(f"designer start against the demo player's: {g / d:.2f}x")
    finally:
        if xvfb:
            xvfb.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
