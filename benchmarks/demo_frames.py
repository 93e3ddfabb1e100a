"""How smoothly the demo plays, from its first frame to its win: in the window (the game's
own frame log, under a private Xvfb) and on the page (the drawn frames in headless Chromium,
and how long the page takes to answer a DevTools evaluation meanwhile). Give one or more
builds, each as a game binary and a built site, to compare them side by side in one run:

    /usr/bin/python3 benchmarks/demo_frames.py [BINARY SITE]...
        (defaults: build/src/pelmora build/tests/web/site-build/site)

For each it prints the frames per second over the whole demo, the longest gap between two
drawn frames, the game's share of a core in the window (its CPU time over the demo's time),
and on the page the slowest answer. It reports only; it never fails on figures.
"""

import os
import resource
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Site   # noqa: E402


def start_xvfb():
    reader, writer = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(writer,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(writer)
    with os.fdopen(reader) as numbers:
        return server, ":" + numbers.readline().strip()


def gaps_and_rate(times):
    gaps = [b - a for a, b in zip(times, times[1:])]
    return max(gaps), (len(times) - 1) * 1000.0 / (times[-1] - times[0])


def window_demo(binary, display):
    with tempfile.TemporaryDirectory() as work:
        log = os.path.join(work, "frames")
        start = time.monotonic()
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        subprocess.run([binary, "--demo", "-geometry", "800x600+0+0"], stdout=subprocess.DEVNULL,
                       env={**os.environ, "DISPLAY": display, "PELMORA_FRAME_LOG": log}, timeout=600)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        share = ((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)) / (time.monotonic() - start)
        with open(log) as lines:
            times = [int(line.split()[0]) for line in lines]
    gap, rate = gaps_and_rate(times)
    return "window %5d frames  %6.2f frames/s  longest gap %5d ms  %4.1f %% of a core" % (
        len(times), rate, gap, 100 * share)


# Counts the page's drawn frames from the moment the game's module exists, whichever page it is.
WATCH_FRAMES = """(() => {
    if (typeof Module === 'undefined' || !Module.frameDrawn) return false;
    if (!window.demoFrameTimes) {
        window.demoFrameTimes = [];
        const drawn = Module.frameDrawn;
        Module.frameDrawn = (workMs) => { window.demoFrameTimes.push(performance.now()); drawn(workMs); };
    }
    return true;
})()"""


def page_demo(site_folder):
    site = Site(site_folder)
    browser = Browser()
    try:
        browser.open(site.url + "index.html?demo")
        browser.wait_for(WATCH_FRAMES, 60, "the game's module")
        slowest = 0.0
        while True:
            start = time.monotonic()
            ended = browser.evaluate("document.body.dataset.finalState !== undefined")
            slowest = max(slowest, time.monotonic() - start)
            if ended:
                break
            time.sleep(0.02)
        times = browser.evaluate("window.demoFrameTimes")
    finally:
        browser.close()
        site.close()
    gap, rate = gaps_and_rate(times)
    return "page   %5d frames  %6.2f frames/s  longest gap %5.0f ms  slowest answer %4.0f ms" % (
        len(times), rate, gap, slowest * 1000)


def main():
    builds = sys.argv[1:] or ["build/src/pelmora", "build/tests/web/site-build/site"]
    if len(builds) % 2:
        sys.exit(__doc__)
    server, display = start_xvfb()
    try:
        for binary, site_folder in zip(builds[0::2], builds[1::2]):
            print(binary)
            print("  " + window_demo(binary, display), flush=True)
            print("  " + page_demo(site_folder), flush=True)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
