"""The page's pace in a real headless Chromium: drawn frames and game steps a second over a
minute of play (the ball resting on the tee, the windmill and the blocks moving on), at the
browser's own animation frames and at 90, 120 and 144 Hz through animation frames given at
that rate by the page's clock, and at 15 Hz, slower than the game's frames. Give one or more
built sites to compare them side by side:

    /usr/bin/python3 benchmarks/web_pace.py [--seconds S] [SITE]...
        (defaults: 60 s, build-web/site)

The window's own pace is 20 frames and 260 steps a second. It reports only; it never fails.
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import animation_frames   # noqa: E402
from browser import Browser, Site   # noqa: E402

RATES = (None, 90, 120, 144, 15)   # None: the browser's own; 15 Hz, slower than the frames
READING = """(() => {
    const state = Module.UTF8ToString(Module._pelmora_state());
    const steps = parseInt(state.match(/^gameSteps ([0-9a-f]+)$/m)[1], 16);
    return [performance.now(), window.pelmoraFigures.frames, steps, window.animationFrames];
})()"""


def pace(folder, rate, seconds):
    site = Site(folder)
    browser = Browser()
    try:
        browser.before_scripts(animation_frames.COUNTED if rate is None else animation_frames.at_rate(rate))
        browser.open(site.url + "index.html")
        browser.wait_for("document.body.dataset.state === 'intro-1'", 60, "the intro")
        browser.key("x", "KeyX", 88)
        browser.wait_for("document.body.dataset.state === 'intro-2'", 10, "the intro's second page")
        browser.mouse("mousePressed", 400, 300, "left", 1)
        browser.mouse("mouseReleased", 400, 300, "left", 0)
        browser.wait_for("window.pelmoraFigures.frames >= 40", 60, "the game's frames")
        first = browser.evaluate(READING)
        time.sleep(seconds)
        last = browser.evaluate(READING)
    finally:
        browser.close()
        site.close()
    elapsed = (last[0] - first[0]) / 1000
    return [(b - a) / elapsed for a, b in zip(first[1:], last[1:])]


def main():
    args = sys.argv[1:]
    seconds = 60.0
    if args[:1] == ["--seconds"]:
        seconds = float(args[1])
        args = args[2:]
    sites = args or ["build-web/site"]
    print("%-8s %s" % ("display", "   ".join("%-34s" % site for site in sites)))
    for rate in RATES:
        row = []
        for folder in sites:
            frames, steps, animation = pace(folder, rate, seconds)
            row.append("%5.1f frames/s %6.1f steps/s (%5.1f af/s)" % (frames, steps, animation))
        print("%-8s %s" % ("own" if rate is None else "%d Hz" % rate, "   ".join(row)), flush=True)


if __name__ == "__main__":
    main()
