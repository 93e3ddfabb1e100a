"""The browser version in a real headless Chromium: python3 browser_test.py CASE runs one case
against the site built from this tree (SITE), compared with the desktop's own binary
(PELMORA), its ending state (ENDING_STATE) and its offscreen picture (RENDER_TESTS)."""

import difflib
import json
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time

from browser import Browser, Site

HERE = os.path.dirname(os.path.abspath(__file__))
STATE_OF_PAGE = "Module.UTF8ToString(Module._pelmora_state())"

# The screenshot may differ from Mesa's picture by rasterisation and rounding at edges: a pixel
# counts as differing when a channel is off by more than 10 % (25 of 255), and at most 2 % of
# the 480 000 pixels may.
PIXEL_FUZZ = "10%"
MOST_DIFFERING_PIXELS = 800 * 600 * 2 // 100


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def differences(got, expected):
    return "\n".join(difflib.unified_diff(expected.splitlines(), got.splitlines(), "desktop", "page", lineterm=""))


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def desktop_ending(*arguments):
    """The desktop binary's console text and its ending state for the same game."""
    printed = run(os.environ["PELMORA"], *arguments, "--headless")
    check(printed.returncode == 1, "the desktop game did not end: %r" % printed.stdout)
    state = run(os.environ["ENDING_STATE"], *arguments)
    check(state.returncode == 0 and state.stdout.startswith("exit 1\n"),
          "no ending state from the desktop: %r" % state.stderr)
    return printed.stdout, state.stdout


class Page:
    """A fresh browser on a folder holding the site and whatever files a case adds."""

    def __init__(self, files=(), flags=()):
        self.folder = tempfile.TemporaryDirectory(prefix="pelmora-site-")
        site = os.environ["SITE"]
        for name in os.listdir(site):
            os.symlink(os.path.join(site, name), os.path.join(self.folder.name, name))
        for name, text in files:
            with open(os.path.join(self.folder.name, name), "w") as out:
                out.write(text)
        self.site = Site(self.folder.name)
        self.browser = Browser(flags)

    def open(self, query=""):
        self.browser.open(self.site.url + "index.html" + query)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.browser.close()
        self.site.close()
        self.folder.cleanup()

    def wait_for_state(self, state, timeout):
        self.browser.wait_for("document.body.dataset.state === %r" % state, timeout, state)

    def text_of(self, element):
        return self.browser.evaluate("document.getElementById(%r).textContent" % element)

    def through_the_intro(self):
        """Continues both intro pages (a key, then a click) and waits for the game's frames."""
        self.wait_for_state("intro-1", 60)
        self.browser.key("x", "KeyX", 88)
        self.wait_for_state("intro-2", 10)
        self.browser.mouse("mousePressed", 400, 300, "left", 1)
        self.browser.mouse("mouseReleased", 400, 300, "left", 0)
        self.wait_for_state("playing", 30)

    def ending(self, timeout):
        """The ending's text, the console's, the game's state at its end, and the pause in ms
        the page held before showing the ending."""
        self.wait_for_state("ended", timeout)
        return (self.text_of("ending-text"), self.text_of("console"),
                self.browser.evaluate("document.body.dataset.finalState"),
                int(self.browser.evaluate("document.body.dataset.pauseMs")))


def case_intro():
    """The intro's two pages, as the console shows them, then the game."""
    with Page() as page:
        page.open()
        page.wait_for_state("intro-1", 60)
        first = page.text_of("intro")
        page.browser.key("x", "KeyX", 88)
        page.wait_for_state("intro-2", 10)
        second = page.text_of("intro")
        page.browser.key("Enter", "Enter", 13)
        page.wait_for_state("playing", 30)
        page.browser.wait_for("window.pelmoraFigures.frames >= 5", 30, "the game's frames")
        shown = first + second + page.text_of("console")
        check(page.browser.evaluate("document.getElementById('intro').hidden"), "the intro stays over the game")
    with open(os.path.join(HERE, "..", "e2e", "intro_expected.txt")) as expected:
        check(shown == expected.read(), "the intro differs from the console's:\n" + shown)


def case_demo():
    """?demo plays itself to the desktop demo's win, ending for ending."""
    printed, state = desktop_ending("--demo")
    with Page() as page:
        page.open("?demo")
        ending, console, final, pause = page.ending(300)
    check(ending == "Y O U   W I N !", "the demo ended with %r" % ending)
    check(pause == 4000, "the hole-out paused %d ms before its ending, not 4000" % pause)
    check(console == printed, "the page's console %r is not the desktop's %r" % (console, printed))
    check(final == state, "the demo ended in another state than the desktop's:\n" + differences(final, state))


def case_replay():
    """?replay= of the desktop's recordings ends as the desktop's replay of them does."""
    with tempfile.TemporaryDirectory() as work:
        demo_log = os.path.join(work, "demo.log")
        recorded = run(os.environ["PELMORA"], "--demo", "--headless", "--record", demo_log)
        check(recorded.returncode == 1, "the desktop demo did not record: %r" % recorded.stderr)
        # each with the pause before its ending: none at the stroke limit, 4 s after holing out
        logs = [("scripted_game.log", os.environ["SCRIPTED_GAME"], 0), ("demo.log", demo_log, 4000)]
        files = []
        for name, path, _ in logs:
            with open(path) as log:
                files.append((name, log.read()))
        with Page(files) as page:
            for name, path, pause in logs:
                printed, state = desktop_ending("--replay", path)
                page.open("?replay=" + name)
                ending, console, final, paused = page.ending(300)
                check(paused == pause, "%s: the page paused %d ms before the ending, not %d" % (name, paused, pause))
                check(ending == printed.strip(), "%s: the page ended with %r, the desktop with %r" % (name, ending, printed))
                check(console == printed, "%s: the page's console %r is not the desktop's %r" % (name, console, printed))
                check(final == state, "%s: the page ended in another state:\n%s" % (name, differences(final, state)))
            # the ending offers a new game of the player's own, from the intro
            box = page.browser.evaluate("(b => [b.x + b.width / 2, b.y + b.height / 2])"
                                        "(document.getElementById('again').getBoundingClientRect())")
            page.browser.mouse("mousePressed", box[0], box[1], "left", 1)
            page.browser.mouse("mouseReleased", box[0], box[1], "left", 0)
            page.wait_for_state("intro-1", 60)


def case_unreadable_logs():
    """A log that is missing or cannot be read is a plain message, not a blank canvas."""
    bad = "pelmora-input 2\n0 motion 1 2 |\n5 motion 1 |\n"
    cases = [
        ("missing.log", "The log missing.log cannot be read: HTTP 404."),
        ("bad.log", "The log bad.log cannot be replayed: line 3: a motion event takes 2 numbers, "
                    "then '|' and the clock readings."),
    ]
    with Page([("bad.log", bad)]) as page:
        for name, message in cases:
            page.open("?replay=" + name)
            page.wait_for_state("message", 30)
            shown = page.text_of("message")
            check(shown == message, "%s: the page says %r" % (name, shown))
            check(page.browser.evaluate("window.pelmoraFigures.frames") == 0, name + ": the game drew anyway")


def case_no_webgl():
    """Without WebGL the page says so instead of showing a blank canvas."""
    with Page(flags=["--disable-webgl", "--disable-3d-apis"]) as page:
        page.open()
        page.wait_for_state("message", 60)
        check("no WebGL" in page.text_of("message"), "the page says %r" % page.text_of("message"))
        check(page.browser.evaluate("document.getElementById('intro').hidden"), "the intro shows without WebGL")


def case_start_picture():
    """The screenshot of the start matches the desktop's own offscreen picture of that frame."""
    frames = int(os.environ["START_FRAMES"])
    name = "start_at_frame_%d.png" % frames
    pictures = os.path.join(os.environ["PICTURES"], "browser")
    made = run(os.environ["RENDER_TESTS"], "--gtest_filter=Pictures.TheStartAtASetFrame",
               env={**os.environ, "PELMORA_PICTURES": pictures})
    check(made.returncode == 0, "the desktop's picture was not made:\n" + made.stdout)
    reference = os.path.join(pictures, name)
    shot = os.path.join(pictures, "browser_" + name)
    with Page() as page:
        page.open("?still=%d" % frames)
        page.through_the_intro()
        page.wait_for_state("held", 60)
        page.browser.canvas_png(shot)
    compared = run("compare", "-metric", "AE", "-fuzz", PIXEL_FUZZ, reference, shot, "null:")
    check(compared.returncode in (0, 1), "compare failed: " + compared.stderr)
    differing = int(float(compared.stderr.split()[0]))
    print("%d of %d pixels differ by more than %s (at most %d allowed)"
          % (differing, 800 * 600, PIXEL_FUZZ, MOST_DIFFERING_PIXELS))
    check(differing <= MOST_DIFFERING_PIXELS, "the browser's picture %s differs from %s" % (shot, reference))


def case_stroke():
    """A right-button drag on the canvas strikes the ball, as in the window."""
    with Page() as page:
        page.open()
        page.through_the_intro()
        resting = re.compile(r"strokes 0, coins 0, ball ")
        page.browser.wait_for("window.pelmoraFigures.frames >= 80", 60, "the ball to settle on the tee")
        before = page.browser.evaluate(STATE_OF_PAGE).splitlines()[0]
        check(resting.match(before), "the game did not start at rest: " + before)
        page.browser.mouse("mousePressed", 400, 300, "right", 2)
        for y in (310, 320, 300, 280, 260, 250):
            page.browser.mouse("mouseMoved", 400, y, "right", 2)
            time.sleep(0.05)
        page.browser.mouse("mouseReleased", 400, 250, "right", 0)
        after = page.browser.wait_for(
            "(s => /^strokes [12],/.test(s) && s)(%s.split('\\n')[0])" % STATE_OF_PAGE, 30, "the stroke")
        check(after != before, "the ball did not move")
        # the putter's click, fetched from the site for Web Audio once the stroke asked for it
        fetched = page.browser.wait_for(
            "performance.getEntriesByType('resource').filter(e => e.name.endsWith('/putthit.wav'))"
            ".map(e => e.responseStatus)[0]", 10, "the putter's cue")
        check(fetched == 200, "the putter's cue was fetched with status %r" % fetched)


def case_same_game():
    """The end-state program built for the browser plays the kept games, the demo and the
    scripted game to the very end states the desktop's builds reach (data/end_states.txt)."""
    data = os.environ["SAME_GAME_DATA"]
    with tempfile.TemporaryDirectory(prefix="pelmora-end-states-") as folder:
        program = os.environ["END_STATES_SITE"]
        for name in os.listdir(program):
            os.symlink(os.path.join(program, name), os.path.join(folder, name))
        with tarfile.open(os.path.join(data, "fuzzed_games.tar.xz")) as games:
            games.extractall(folder)
        shutil.copy(os.path.join(data, "scripted_game.log"), folder)
        human = sorted("human/" + n for n in os.listdir(os.path.join(folder, "human")))
        green = sorted("green/" + n for n in os.listdir(os.path.join(folder, "green")) if n.startswith("fuzz-"))
        start = ["green/green-start.log"]
        runs = [{"args": ["--demo"], "files": []},
                {"args": ["scripted_game.log"], "files": ["scripted_game.log"]},
                {"args": human, "files": human},
                {"args": ["--start"] + start + green, "files": start + green}]
        with open(os.path.join(folder, "runs.json"), "w") as out:
            json.dump(runs, out)
        site = Site(folder)
        browser = Browser()
        try:
            lines = []
            for run in range(len(runs)):
                browser.open(site.url + "index.html?run=%d" % run)
                result = browser.wait_for("window.endStates", 600, "the end states of run %d" % run)
                check(result["code"] == 0, "run %d ended with code %r" % (run, result["code"]))
                lines += [line for line in result["text"].splitlines() if line and not line.startswith("replay ended: ")]
        finally:
            browser.close()
            site.close()
    with open(os.path.join(data, "end_states.txt")) as expected:
        wanted = expected.read().splitlines()
    check(len(lines) >= 402, "only %d games were played" % len(lines))
    check(lines == wanted, "the browser ended games differently:\n" + differences("\n".join(lines), "\n".join(wanted)))


if __name__ == "__main__":
    if len(sys.argv) != 2 or "case_" + sys.argv[1] not in globals():
        sys.exit("Usage: browser_test.py intro|demo|replay|unreadable_logs|no_webgl|start_picture|stroke|same_game")
    globals()["case_" + sys.argv[1]]()
    print(sys.argv[1] + ": ok")
