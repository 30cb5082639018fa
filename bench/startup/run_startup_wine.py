#!/usr/bin/env python3
"""Times the Windows player under Wine from exec to its first painted form, against the floor of
one empty Win32 window (win32_floor) under the same Wine, in one run on one Xvfb display. Both
end after their first paint (VELLORAN_QUIT_AFTER_PAINT), so the wall time of the process is the
start-up; the memory is the peak resident size of the process and what it waited for (as
/usr/bin/time reports it). A persistent wineserver, started beforehand and warmed by one run of
each, serves every run, so that neither program pays for the server and Wine's own services.
Runs alternate, as load varies; medians and their ratios are printed.

The demo menu is built with the given runtime by a link of VELLORAN beside a copy of it, where
the build looks for the runtime; any Win32 program that honours VELLORAN_QUIT_AFTER_PAINT will
do as a stand-in for the player.

Usage: run_startup_wine.py VELLORAN WINDOWS_RUNTIME WIN32_FLOOR [RUNS]"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from run_startup import run_once

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
WINE_RUN = os.path.join(ROOT, "scripts", "wine-run")


def wineserver():
    for path in ("/usr/lib/wine/wineserver64", "/usr/lib/wine/wineserver"):
        if os.access(path, os.X_OK):
            return path
    return shutil.which("wineserver") or "wineserver"


def report(name, samples):
    times, rss = zip(*samples)
    med, mem = statistics.median(times), statistics.median(rss)
    print(f"{name:34s} median {med:7.1f} ms  (min {min(times):6.1f}, max {max(times):6.1f})"
          f"  peak RSS {mem:6.1f} MB")
    return med, mem


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    velloran, runtime, floor = (os.path.abspath(a) for a in sys.argv[1:4])
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 15
    # beside the program, so that a hard link is possible: /proc/self/exe names the link
    work = tempfile.mkdtemp(dir=os.path.dirname(velloran), prefix="wine-startup-")
    xvfb = server = None
    env = None
    try:
        designer = os.path.join(work, "velloran")
        try:
            os.link(velloran, designer)
        except OSError:
            shutil.copy2(velloran, designer)
        shutil.copy2(runtime, os.path.join(work, "velloran-win64.exe"))
        demo = os.path.join(work, "demo")
        shutil.copytree(os.path.join(ROOT, "examples", "demo"), demo)
        subprocess.run([designer, "build", demo], check=True, stdout=subprocess.DEVNULL)
        menu = os.path.join(demo, "demo.exe")
        if not os.path.exists(menu):
            raise SystemExit("the build made no demo.exe")
        print(f"sizes: runtime {os.path.getsize(runtime) / 1024:.0f} KB, demo.exe "
              f"{os.path.getsize(menu) / 1024:.0f} KB, win32_floor "
              f"{os.path.getsize(floor) / 1024:.0f} KB")

        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        display = os.read(read, 16).decode().strip()
        env = dict(os.environ, DISPLAY=":" + display, VELLORAN_QUIT_AFTER_PAINT="1",
                   WINEPREFIX=os.environ.get("WINEPREFIX", os.path.join(ROOT, "build", "wine")),
                   WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        # a server left by headless runs has a desktop without this display: end it first
        subprocess.run([wineserver(), "-k"], env=env, stderr=subprocess.DEVNULL)
        subprocess.run([wineserver(), "-w"], env=env, stderr=subprocess.DEVNULL, timeout=30)
        # the prefix is made by the first run if needed; then one server serves every run
        run_once([WINE_RUN, floor], env)
        server = subprocess.Popen([wineserver(), "-f", "-p"], env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        floor_argv, menu_argv = [WINE_RUN, floor], [WINE_RUN, menu]
        run_once(floor_argv, env)
        run_once(menu_argv, env)
        base, player = [], []
        for _ in range(runs):
            base.append(run_once(floor_argv, env))
            player.append(run_once(menu_argv, env))
        f, fm = report("Wine: empty Win32 window (floor)", base)
        p, pm = report("Wine: demo menu's demo.exe", player)
        print(f"Wine ratios to the empty window: start-up {p / f:.2f}x, peak RSS {pm / fm:.2f}x")
    finally:
        if server:
            subprocess.run([wineserver(), "-k"], env=env, stderr=subprocess.DEVNULL)
            server.wait()
        if xvfb:
            xvfb.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
