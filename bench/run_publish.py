#!/usr/bin/env python3
"""Times publishing against the common tools on one generated folder of about 600 MB of mixed
files (thousands of small ones in nested folders, a couple of hundred middle-sized, a few large):
our ISO image against `xorriso -as mkisofs -J -R`, our copy into a folder against `cp -r`. Rounds
are interleaved so that the machine's load hits both alike; every command is followed by `sync`,
counted in its time, so that each is timed until its bytes are on the disk. Prints the median
wall and CPU times, the throughput and the ratio of the throughputs (ours / theirs; the goal is
0.8 or more).

Usage: run_publish.py PUBLISH_TOOL WORK_FOLDER [--runs N] [--only iso|copy]"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

# (count, smallest, largest) bytes per file; about 600 MB together
MIX = [(4000, 1024, 32 * 1024), (200, 256 * 1024, 2 * 1024 * 1024), (3, 100 * 1024 * 1024,
                                                                        100 * 1024 * 1024)]
STAMP = "mix-v1"


def generate(folder):
    stamp = os.path.join(folder, ".stamp")
    if os.path.exists(stamp) and open(stamp).read() == STAMP:
        return
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    rng = random.Random(600)
    block = os.urandom(4 * 1024 * 1024)
    n = 0
    for count, low, high in MIX:
        for _ in range(count):
            size = rng.randint(low, high)
            sub = os.path.join(folder, f"part{n % 20:02d}", f"set{n % 7}")
            os.makedirs(sub, exist_ok=True)
            with open(os.path.join(sub, f"file{n:05d}.bin"), "wb") as f:
                left, offset = size, n * 4099 % len(block)
                while left:
                    piece = block[offset:offset + left]
                    f.write(piece)
                    left -= len(piece)
                    offset = 0
            n += 1
    with open(stamp, "w") as f:
        f.write(STAMP)


def folder_bytes(folder):
    total = 0
    for root, _, files in os.walk(folder):
        total += sum(os.path.getsize(os.path.join(root, f)) for f in files)
    return total


def timed(argv):
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    os.sync()
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{' '.join(argv)} failed with {status}")
    return elapsed, usage.ru_utime + usage.ru_stime


def clear(path):
    if os.path.isdir(path):
        shutil.rmtree(path)
    elif os.path.exists(path):
        os.remove(path)
    os.sync()


def main():
    args = sys.argv[1:]
    runs, only = 5, None
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i:i + 2]
    if "--only" in args:
        i = args.index("--only")
        only = args[i + 1]
        del args[i:i + 2]
    tool, work = os.path.abspath(args[0]), os.path.abspath(args[1])
    if not shutil.which("xorriso"):
        raise SystemExit("xorriso is missing: scripts/install-deps installs it")
    source = os.path.join(work, "folder")
    generate(source)
    size = folder_bytes(source)
    iso_ours, iso_theirs = os.path.join(work, "ours.iso"), os.path.join(work, "theirs.iso")
    copy_ours, copy_theirs = os.path.join(work, "ours"), os.path.join(work, "theirs")
    pairs = []
    if only in (None, "iso"):
        pairs.append(("ISO image", iso_ours, iso_theirs,
                      [tool, "iso", source, iso_ours],
                      ["xorriso", "-as", "mkisofs", "-quiet", "-J", "-R", "-V", "BENCH", "-o",
                       iso_theirs, source], "xorriso -as mkisofs"))
    if only in (None, "copy"):
        pairs.append(("copy to a folder", copy_ours, copy_theirs,
                      [tool, "copy", source, copy_ours],
                      ["cp", "-r", source + "/.", copy_theirs], "cp -r"))
    print(f"folder: {size / 1e6:.0f} MB in {sum(c for c, _, _ in MIX)} files, {runs} rounds, "
          "each command followed by sync")
    for what, ours_out, theirs_out, ours, theirs, name in pairs:
        results = {"ours": [], "theirs": []}
        for round_ in range(runs + 1):  # the first round warms the cache and is not counted
            order = [("ours", ours, ours_out), ("theirs", theirs, theirs_out)]
            if round_ % 2:
                order.reverse()
            for key, argv, out in order:
                clear(out)
                if key == "ours" and what.startswith("copy") or argv[0] == "cp":
                    os.makedirs(out)
                result = timed(argv)
                if round_:
                    results[key].append(result)
        clear(ours_out)
        clear(theirs_out)
        wall = {k: statistics.median(t for t, _ in v) for k, v in results.items()}
        cpu = {k: statistics.median(c for _, c in v) for k, v in results.items()}
        for key, label in (("ours", "velloran"), ("theirs", name)):
            times = [t for t, _ in results[key]]
            print(f"{what:18s} {label:20s} median {wall[key]:6.2f} s  (min {min(times):6.2f}, "
                  f"max {max(times):6.2f})  CPU {cpu[key]:6.2f} s  "
                  f"{size / 1e6 / wall[key]:7.1f} MB/s")
        print(f"{what:18s} throughput ratio velloran / {name}: {wall['theirs'] / wall['ours']:.2f}x"
              f" (CPU time ratio {cpu['theirs'] / cpu['ours']:.2f}x; goal >= 0.8x)")


if __name__ == "__main__":
    main()
