"""The browser version's figures in a real headless Chromium: the site's sizes, the time from
opening the page to its first frame, and the mean work of one frame (13 steps and the drawing).

    /usr/bin/python3 benchmarks/web_page.py [SITE]     (SITE defaults to build-web/site)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Site   # noqa: E402

FRAMES = 200   # frames of the demo measured; its first stroke is planned within them


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
    sizes = {name: os.path.getsize(os.path.join(folder, name)) for name in sorted(os.listdir(folder))}
    cues = sum(size for name, size in sizes.items() if name.endswith(".wav"))
    for name in ("pelmora.js", "pelmora.wasm", "page.js", "page_input.js", "index.html"):
        print("%-13s %8d bytes" % (name, sizes[name]))
    print("%-13s %8d bytes (%d files)" % ("cues", cues, sum(name.endswith(".wav") for name in sizes)))
    site = Site(folder)
    browser = Browser()
    try:
        browser.open(site.url + "index.html?demo")
        figures = "window.pelmoraFigures"
        browser.wait_for(figures + ".frames >= %d" % FRAMES, 300, "%d frames" % FRAMES)
        first = browser.evaluate(figures + ".firstFrameMs")
        work = sorted(browser.evaluate(figures + ".frameWorkMs"))
        print("first frame   %8.0f ms after the page was opened" % first)
        print("frame work    %8.2f ms median, %.2f ms mean, %.0f ms slowest (the stroke's planning) over %d frames;"
              " the frame rule allows 50" % (work[len(work) // 2], sum(work) / len(work), work[-1], len(work)))
    finally:
        browser.close()
        site.close()


if __name__ == "__main__":
    main()
