#!/usr/bin/env python3
"""Times the player from exec to its first painted form, under Xvfb, against two Qt Widgets
programs: the fair floor, a window of the menu's size showing one label (it loads the font
database, as any menu with text does), and one empty window; and the designer from exec to its
window painted with the demo open, against the demo player. Each program ends right after its
first paint (VELLORAN_QUIT_AFTER_PAINT), so the wall time of the process is the start-up; the
resident memory is the process's peak.

Then the CPU the player spends while the pointer sweeps over 20 fade buttons (each starts and
ends a fade), against the same sweep over the empty window; runs alternate, as load varies.

Usage: run_startup.py VELLORAN QT_FLOOR MAKE_STARTUP_MENU [RUNS [LABEL=VELLORAN ...]]"""
import os
import re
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


def measure(rows, env, runs):
    """Times each (name, argv) of rows in interleaved rounds, so that a change in the machine's
    load hits all alike; prints and returns the median of each."""
    for _, argv in rows:
        run_once(argv, env)  # warm the file cache
    results = {name: [] for name, _ in rows}
    for _ in range(runs):
        for name, argv in rows:
            results[name].append(run_once(argv, env))
    medians = {}
    for name, _ in rows:
        times, rss = zip(*results[name])
        medians[name] = statistics.median(times)
        print(f"{name:34s} median {medians[name]:7.1f} ms  (min {min(times):6.1f}, "
              f"max {max(times):6.1f})  peak RSS {statistics.median(rss):6.1f} MB")
    return [medians[name] for name, _ in rows]


def cpu_seconds(pid):
    """Run time of all the process's threads, to the nanosecond (clock ticks are too coarse)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return total / 1e9


def sweep_once(argv, env, seconds):
    """CPU share of one core the program uses while the pointer sweeps over its window."""
    env = dict(env)
    env.pop("VELLORAN_QUIT_AFTER_PAINT", None)
    # Xvfb now and then refuses a connection while xdotool polls it: a program that ended without
    # a window is started again
    for _ in range(3):
        proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        origin = None
        for _ in range(300):  # up to 30 s for the window to show
            if proc.poll() is not None:
                break
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(proc.pid)], env=env, capture_output=True,
                                   text=True).stdout.split()
            best = 0
            for window in found:
                shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                       env=env, capture_output=True, text=True).stdout
                geo = dict(re.findall(r"(\w+)=(\d+)", shape))
                if "X" in geo and "WIDTH" in geo and int(geo["WIDTH"]) > best:
                    best, origin = int(geo["WIDTH"]), (int(geo["X"]), int(geo["Y"]))
            if origin:
                break
            time.sleep(0.1)
        if origin:
            break
        proc.kill()
        proc.wait()
    if not origin:
        raise SystemExit(f"{argv[0]} showed no window")
    try:
        x0, y0 = origin
        time.sleep(1.0)  # past the start-up
        # rows of 5 buttons at 20 + 190 i, 150 wide; rows 120 apart from 100, 60 high
        moves = []
        steps = int(seconds / 0.01)
        for k in range(steps):
            row = (k // 100) % 4
            x = 5 + (k % 100) * 10
            moves += ["mousemove", str(x0 + x), str(y0 + 130 + row * 120), "sleep", "0.01"]
        before = cpu_seconds(proc.pid)
        start = time.perf_counter()
        subprocess.run(["xdotool"] + moves, env=env, check=True)
        elapsed = time.perf_counter() - start
        return (cpu_seconds(proc.pid) - before) / elapsed * 100
    finally:
        proc.kill()
        proc.wait()


def main():
    velloran, floor, make_menu = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 15
    # further velloran programs given as LABEL=PATH: their 200-object menus run in the same rounds
    others = [tuple(a.split("=", 1)) for a in sys.argv[5:]]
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
        fades = os.path.join(work, "fades")
        os.mkdir(big)
        os.mkdir(fades)
        subprocess.run([make_menu, big], check=True)
        subprocess.run([make_menu, fades, "--fade-buttons"], check=True)
        for folder in (demo, big, fades):
            subprocess.run([velloran, "build", folder], check=True, stdout=subprocess.DEVNULL)
        other_rows = []
        for label, exe in others:
            folder = os.path.join(work, "big-" + label)
            os.mkdir(folder)
            subprocess.run([make_menu, folder], check=True)
            subprocess.run([exe, "build", folder], check=True, stdout=subprocess.DEVNULL)
            other_rows.append((f"first form with 200 objects [{label}]",
                               [os.path.join(folder, "startup")]))

        # the 200-object menu's window: 1016 x 759
        fair, empty, d, b, *o = measure([
            ("Qt floor (window with one label)", [floor, "1016", "759"]),
            ("Qt floor (one empty window)", [floor]),
            ("demo menu (its splash form)", [os.path.join(demo, "demo")]),
            ("first form with 200 objects", [os.path.join(big, "startup")])] + other_rows,
            env, runs)
        print(f"ratios to the window with one label: demo {d / fair:.2f}x, "
              f"200 objects {b / fair:.2f}x" +
              "".join(f", [{label}] {t / fair:.2f}x" for (label, _), t in zip(others, o)))
        print(f"ratios to the empty window: demo {d / empty:.2f}x, 200 objects {b / empty:.2f}x")
        # the designer keeps its settings in the work folder, not the user's
        designer_env = dict(env, HOME=work, XDG_DATA_HOME=os.path.join(work, "data"))
        g, = measure([("designer with the demo open", [velloran, demo])], designer_env, runs)
        print(f"designer start against the demo player's: {g / d:.2f}x")

        player, base = [], []
        for _ in range(max(3, runs // 3)):
            base.append(sweep_once([floor, "1016", "759", "empty"], env, 4))
            player.append(sweep_once([os.path.join(fades, "startup")], env, 4))
        p, f = statistics.median(player), statistics.median(base)
        print(f"pointer sweeping 20 fade buttons: {p:5.1f} % of a core; "
              f"the same sweep over an empty window {f:5.1f} %: {p / max(f, 0.1):.2f}x")
    finally:
        if xvfb:
            xvfb.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
