"""The browser version in a real headless Chromium: python3 browser_test.py CASE runs one case
against the site built from this tree (SITE), compared with the desktop's own binary
(PELMORA), its ending state (ENDING_STATE) and its offscreen picture (RENDER_TESTS)."""

import difflib
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import time

import animation_frames
from browser import Browser, Site

HERE = os.path.dirname(os.path.abspath(__file__))
STATE_OF_PAGE = "Module.UTF8ToString(Module._pelmora_state())"
DISTANCE_OF_PAGE = "Module._pelmora_camera_distance()"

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
        for name, content in files:   # a text, or bytes as they are
            with open(os.path.join(self.folder.name, name), "wb" if isinstance(content, bytes) else "w") as out:
                out.write(content)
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


def case_pace():
    """On a simulated clock, animation frames at a display's rate play 13 steps for every 50 ms
    checkpoint passed, on a grid that starts half an animation frame (at most 25 ms) before the
    second animation frame and goes on 50 ms from checkpoint to checkpoint; the faster
    displays draw each checkpoint's frame, the slower one draws once per animation frame."""
    for rate, played in ((60, 62), (90, 93), (144, 146), (10, 22)):
        period = 1000 / rate
        with Page() as page:
            page.browser.before_scripts(animation_frames.simulated(rate))
            page.open("?demo")
            page.browser.wait_for("window.animationFrames.waiting() > 0", 60, "the game's first animation frame")
            clock = page.browser.evaluate("window.animationFrames.play(%d)" % played)
            start = 2 * period - min(period, 50) / 2
            checkpoints = 1 + math.floor((clock - start) / 50)
            drawn = checkpoints if period <= 50 else played - 1
            steps = int(state_line(page.browser.evaluate(STATE_OF_PAGE), "gameSteps"), 16)
            frames = page.browser.evaluate("[window.pelmoraFigures.frames, Module._pelmora_frames_played()]")
            check((frames, steps) == ([drawn, checkpoints], 13 * checkpoints),
                  "%d animation frames at %d Hz drew and played %r frames and played %d steps, not %r and %d"
                  % (played, rate, frames, steps, [drawn, checkpoints], 13 * checkpoints))
    # Frames caught up move the camera as drawn ones do: held at the same frame, the slow
    # display shows the very game and camera the fast one shows.
    held = []
    for rate, played in ((60, 80), (10, 30)):
        with Page() as page:
            page.browser.before_scripts(animation_frames.simulated(rate))
            page.open("?demo&still=20")
            page.browser.wait_for("window.animationFrames.waiting() > 0", 60, "the game's first animation frame")
            page.browser.evaluate("window.animationFrames.play(%d)" % played)
            page.wait_for_state("held", 10)
            held.append((page.browser.evaluate(STATE_OF_PAGE), page.browser.evaluate(DISTANCE_OF_PAGE)))
    check(held[0] == held[1], "held at frame 20, 10 Hz shows another moment than 60 Hz:\n%s\ndistances %r, %r"
          % (differences(held[1][0], held[0][0]), held[0][1], held[1][1]))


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
    """A log or an address the page cannot take is a plain message, not a blank canvas: a
    missing, damaged, giant or foreign log, and the query's own mistakes."""
    bad = "pelmora-input 2\n0 motion 1 2 |\n5 motion 1 |\n"
    cannot = "The log %s cannot be replayed: "
    too_large = "it is larger than 16 MB, the most the page takes."
    cases = [
        ("?replay=missing.log", "The log missing.log cannot be read: HTTP 404."),
        ("?replay=bad.log", cannot % "bad.log" + "line 3: a motion event takes 2 numbers, then '|' and the clock readings."),
        ("?replay=giant.log", cannot % "giant.log" + too_large),
        ("?replay=oneline.log", cannot % "oneline.log" + too_large),
        ("?replay=image.png", cannot % "image.png" + "line 1: not a Pelmora input log (expected 'pelmora-input 2')."),
        ("?replay=escape.log", cannot % "escape.log" + "line 2: the character '\\x1b' has no place in a log."),
        ("?replay=longline.log", cannot % "longline.log"
         + "line 2: longer than 1024 characters, more than any line the game writes."),
        ("?demo&replay=bad.log", "?demo and ?replay= cannot be used together."),
        ("?replay=bad.log&replay=bad.log", "?replay is given more than once."),
        ("?replay=", "?replay= needs the address of a log."),
        ("?still=4294967297", "?still= takes a whole number of frames from 1 to 2147483647."),
        ("?still=12abc", "?still= takes a whole number of frames from 1 to 2147483647."),
        ("?still=0", "?still= takes a whole number of frames from 1 to 2147483647."),
        ("?race", "?race needs the game to race: a link's #game=."),
        ("?race=bad.log#game=eJwrSM3JzS9K1M3MKygtUTDiAgA1tgWq", "?race takes no value: the game to race follows #game=."),
        ("?race&race#game=eJwrSM3JzS9K1M3MKygtUTDiAgA1tgWq", "?race is given more than once."),
    ]
    ordinary = "".join("0 motion %d %d | %d\n" % (300 + i % 200, 200 + i % 150, 1000000 + i) for i in range(400000))
    files = [
        ("bad.log", bad),
        ("giant.log", "pelmora-input 2\n" + ordinary * 3),             # about 27 MB of good lines
        ("oneline.log", "7" * (100 * 1024 * 1024)),                   # 100 MB without a line end
        ("image.png", "\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR"),
        ("escape.log", "pelmora-input 2\n0 \x1b[2J 1 2 |\n"),
        ("longline.log", "pelmora-input 2\n" + " " * 5000 + "\n"),
        ("ordinary.log", "pelmora-input 2\n" + ordinary),             # 9 MB: within the limit
        ("crlf.log", "pelmora-input 2\r\n" + "0 motion 400 300 | 1000\r\n"),
    ]
    with Page(files) as page:
        for query, message in cases:
            page.open(query)
            page.wait_for_state("message", 60)
            shown = page.text_of("message")
            check(shown == message, "%s: the page says %r" % (query, shown))
            check(page.browser.evaluate("window.pelmoraFigures.frames") == 0, query + ": the game drew anyway")
            check(page.text_of("new-game") == "Play a new game" and page.browser.evaluate(
                "!document.getElementById('new-game').hidden"), query + ": no new game offered")
        check_screen(page.browser, "the last message")
        click_on(page.browser, "#new-game")   # the last message's new game: the intro, then play
        page.wait_for_state("intro-1", 60)
        check(page.browser.evaluate("location.search") == "", "the new game keeps the query")
        for name in ("ordinary.log", "crlf.log"):   # within the limit, and CRLF, are replayed
            page.open("?replay=" + name)
            page.browser.wait_for("window.pelmoraFigures.frames >= 5", 120, name + " replayed")
            check(page.browser.evaluate("document.body.dataset.state") == "playing", name + ": not played")
    check_read_as_on_the_desktop()


def check_read_as_on_the_desktop():
    """Logs the game's reader refuses are refused by the page in the desktop's own words: the
    page hands the game the bytes as they came, a NUL or a byte that is not text included."""
    good = b"0 motion 400 300 | 1000\n"
    logs = [
        ("nul.log", b"pelmora-input 2\n" + good * 11 + b"0 motion 400\x00 300 | 1000\n" + good * 5),
        ("nul-first.log", b"\x00pelmora-input 2\n" + good),
        ("not-text.log", b"pelmora-input 2\n" + good + b"0 motion 400 300 | 1000\xff\xfe\n"),
        ("carriage.log", b"pelmora-input 2\n0 motion 400\r300 | 1000\n"),
        ("newer.log", b"pelmora-input 3\n" + good),
        ("older.log", b"pelmora-input 1x\n" + good),
    ]
    with tempfile.TemporaryDirectory() as work, Page(logs) as page:
        for name, content in logs:
            path = os.path.join(work, name)
            with open(path, "wb") as out:
                out.write(content)
            desktop = run(os.environ["PELMORA"], "--replay", path, "--headless")
            prefix = "pelmora: %s: " % path
            check(desktop.returncode == 2 and desktop.stderr.startswith(prefix), name + ": the desktop said %r" % desktop.stderr)
            wanted = "The log %s cannot be replayed: %s." % (name, desktop.stderr[len(prefix):].rstrip("\n"))
            page.open("?replay=" + name)
            page.wait_for_state("message", 60)
            shown = page.text_of("message")
            check(shown == wanted, "%s: the page says %r, the desktop %r" % (name, shown, wanted))
            check(page.browser.evaluate("window.pelmoraFigures.frames") == 0, name + ": the game drew anyway")


def case_no_webgl():
    """Without WebGL the page says so instead of showing a blank canvas."""
    with Page(flags=["--disable-webgl", "--disable-3d-apis"]) as page:
        page.open()
        page.wait_for_state("message", 60)
        check("no WebGL" in page.text_of("message"), "the page says %r" % page.text_of("message"))
        check(page.browser.evaluate("document.getElementById('new-game').hidden"), "a new game is offered without WebGL")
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
        size = page.browser.evaluate("[canvas.width, canvas.height, devicePixelRatio]")
        check(size == [800, 600, 1], "the canvas is %dx%d at ratio %g, not the window's 800x600" % tuple(size))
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


def state_line(state, name):
    """The bits of a value of the game state's text, as written."""
    for line in state.splitlines():
        key, _, bits = line.partition(" ")
        if key == name:
            return bits
    raise AssertionError("no %s in the state" % name)


def state_value(state, name):
    """A floating-point value of the game state's text, from its bits."""
    for line in state.splitlines():
        key, _, bits = line.partition(" ")
        if key == name:
            return struct.unpack("<d", int(bits, 16).to_bytes(8, "little"))[0]
    raise AssertionError("no %s in the state" % name)


def wrapped(angle):
    return math.remainder(angle, 2 * math.pi)


def click_on(browser, selector):
    """A click of the left button on the element's middle."""
    x, y = centre_of(browser, selector)
    browser.mouse("mouseMoved", x, y)
    browser.mouse("mousePressed", x, y, "left", 1)
    browser.mouse("mouseReleased", x, y, "left", 0)


def box_of(browser, selector):
    return browser.evaluate("(b => ({x: b.x, y: b.y, width: b.width, height: b.height}))"
                            "(document.querySelector(%r).getBoundingClientRect())" % selector)


def centre_of(browser, selector):
    box = box_of(browser, selector)
    return box["x"] + box["width"] / 2, box["y"] + box["height"] / 2


def replays_as_on_page(page, what):
    """The page's record of the game, replayed headless by the desktop, leaves the game where
    the page has it once the ball rests (all but the steps played since, and what moves with
    them: the objects)."""
    page.browser.wait_for("/\\nballMoving 0\\n/.test(%s)" % STATE_OF_PAGE, 120, "the ball to rest")
    log = page.browser.evaluate("window.pelmoraInputLog()")
    shown = page.browser.evaluate(STATE_OF_PAGE)
    check(log.startswith("pelmora-input 2\n") and log.count("\n") > 3, "%s: the page's record is %r" % (what, log))
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, what + ".log")
        with open(path, "w") as out:
            out.write(log)
        replayed = run(os.environ["ENDING_STATE"], "--replay", path)
    check(replayed.returncode == 0 and "\nrested\n" in replayed.stdout,
          "%s: the desktop's replay did not rest: %r %r" % (what, replayed.stdout[:200], replayed.stderr))
    desktop = replayed.stdout.split("\nrested\n", 1)[1]
    kept = lambda state: state.split("\ngameSteps ")[0]
    check(kept(shown) == kept(desktop), "%s: the desktop's replay ends elsewhere:\n%s"
          % (what, differences(kept(shown), kept(desktop))))
    return log


# web/screen.js: canvas pixels per CSS pixel at most (each way), and canvas pixels in all.
MOST_PIXEL_RATIO = 3
MOST_CANVAS_PIXELS = 2048 * 2048
# The picture's shape, width over height: the game's 4:3, or on an upright screen up to 3:5.
WIDEST_VIEW = 4 / 3
TALLEST_VIEW = 3 / 5

# What the screen shows: the page's zoom and scroll, and whatever shows (the buttons, the
# picture, the rows of buttons, the texts and overlays over them) that leaves the screen,
# scrolls inside, or is a button too small; the buttons' text sizes; the canvas's sizes.
SCREEN_OF_PAGE = r"""(() => {
  const inside = (b) => b.left >= -0.5 && b.top >= -0.5 && b.right <= innerWidth + 0.5 && b.bottom <= innerHeight + 0.5;
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  const name = (e) => (e.id || e.className || e.textContent.slice(0, 24)) + ' ' + JSON.stringify(e.getBoundingClientRect());
  const buttons = [...document.querySelectorAll('button')].filter(shown);
  const parts = [...document.querySelectorAll('.over, #card > div, #share-note, #share-link, #canvas, #pad, #menu')].filter(shown);
  const box = canvas.getBoundingClientRect();
  return {
    scale: visualViewport.scale,
    scrolled: [scrollX, scrollY, visualViewport.offsetLeft, visualViewport.offsetTop,
               document.documentElement.scrollWidth - innerWidth, document.documentElement.scrollHeight - innerHeight],
    outside: [...buttons, ...parts].filter((e) => !inside(e.getBoundingClientRect())).map(name),
    scrolling: parts.filter((e) => e.tagName !== 'INPUT')   // the link's field holds a line longer than itself
      .filter((e) => e.scrollHeight > e.clientHeight + 1 || e.scrollWidth > e.clientWidth + 1).map(name),
    small: buttons.filter((e) => e.getBoundingClientRect().width < 44 || e.getBoundingClientRect().height < 44).map(name),
    fonts: [...new Set(buttons.map((e) => getComputedStyle(e).fontSize))],
    buttons: buttons.length,
    width: innerWidth, height: innerHeight,
    canvas: {width: box.width, height: box.height, pixelsWide: canvas.width, pixelsHigh: canvas.height, ratio: devicePixelRatio},
  };
})()"""


def check_screen(browser, what):
    """Nothing zooms or scrolls, everything shown lies inside the screen whole, and the
    buttons are a thumb's size with text of one size."""
    seen = browser.evaluate(SCREEN_OF_PAGE)
    check(seen["scale"] == 1 and all(abs(moved) < 0.5 for moved in seen["scrolled"]),
          "%s: the page is zoomed by %r or scrolled by %r" % (what, seen["scale"], seen["scrolled"]))
    check(not seen["outside"], "%s: these leave the screen: %r" % (what, seen["outside"]))
    check(not seen["scrolling"], "%s: these scroll: %r" % (what, seen["scrolling"]))
    check(not seen["small"], "%s: these buttons are smaller than 44 x 44: %r" % (what, seen["small"]))
    check(len(seen["fonts"]) == 1, "%s: the buttons' text comes in sizes %r" % (what, seen["fonts"]))
    return seen


def check_canvas(seen, what):
    """The picture uses the room it has, in the game's shape or taller on an upright screen,
    and the canvas holds its CSS size times the screen's pixel ratio, within the cap."""
    box = seen["canvas"]
    shape = box["width"] / box["height"]
    if seen["height"] > seen["width"]:
        check(abs(box["width"] - seen["width"]) < 1, "%s: the picture does not fill the width: %r" % (what, box))
        check(TALLEST_VIEW - 0.01 <= shape <= WIDEST_VIEW + 0.01, "%s: the picture's shape is %g" % (what, shape))
    else:
        check(abs(shape - WIDEST_VIEW) < 0.01, "%s: the picture is not 4:3 but %g" % (what, shape))
    ratio = min(box["ratio"], MOST_PIXEL_RATIO, math.sqrt(MOST_CANVAS_PIXELS / (box["width"] * box["height"])))
    nearest = lambda size: math.floor(size * ratio + 0.5)   # as the page's Math.round
    check(box["pixelsWide"] == nearest(box["width"]) and box["pixelsHigh"] == nearest(box["height"]),
          "%s: the canvas holds %dx%d pixels for %gx%g CSS px at ratio %g (%g with the cap)"
          % (what, box["pixelsWide"], box["pixelsHigh"], box["width"], box["height"], box["ratio"], ratio))


def touch_game(width, height, shot=None):
    """A game by touch alone on a screen of that size, at pixel ratio 3: the taps pass the
    intro, the aim button and a finger's circle turn the putter, the camera buttons turn and
    zoom, a drag strikes, the "?" card tells the touch controls; replayed by the desktop it
    ends alike."""
    what = "%dx%d" % (width, height)
    with Page() as page:
        browser = page.browser
        browser.emulate_touch_screen(width, height, 3)
        page.open()
        page.wait_for_state("intro-1", 60)
        check_screen(browser, what)
        browser.tap(width / 2, height / 2)
        page.wait_for_state("intro-2", 10)
        browser.tap(width / 2, height / 2)
        page.wait_for_state("playing", 30)
        browser.wait_for("window.pelmoraFigures.frames >= 80", 60, "the ball to settle on the tee")
        start = browser.evaluate(STATE_OF_PAGE)
        check(start.startswith("strokes 0, coins 0, ball "), "the taps did more than pass the intro: " + start)
        check_canvas(check_screen(browser, what), what)

        # the aim button, then three quarters of a circle with a finger around the middle
        browser.tap(*centre_of(browser, "#aim"))
        check(browser.evaluate("document.getElementById('aim').getAttribute('aria-pressed')") == "true",
              "the aim button did not switch on")
        canvas = box_of(browser, "#canvas")
        cx, cy = canvas["x"] + canvas["width"] / 2, canvas["y"] + canvas["height"] / 2
        radius = canvas["width"] / 10
        browser.touch("touchStart", [(cx + radius, cy)])
        for step in range(1, 19):
            turn = step * math.pi / 12
            browser.touch("touchMove", [(cx + radius * math.cos(turn), cy + radius * math.sin(turn))])
            time.sleep(0.02)
        browser.touch("touchEnd", [])
        browser.wait_for_frames(3)
        aimed = browser.evaluate(STATE_OF_PAGE)
        turned = wrapped(state_value(aimed, "putterAngle") - state_value(start, "putterAngle"))
        check(abs(turned) > 0.3, "the finger's circle turned the putter by %g" % turned)
        check(aimed.splitlines()[0] == start.splitlines()[0], "aiming moved the ball: " + aimed.splitlines()[0])
        browser.tap(*centre_of(browser, "#aim"))

        # the camera: a tap of the left arrow's button, then a held zoom-out and F10
        camera = state_value(aimed, "cameraAngle")
        browser.tap(*centre_of(browser, "button[data-key=ArrowLeft]"))
        browser.wait_for_frames(3)
        now = state_value(browser.evaluate(STATE_OF_PAGE), "cameraAngle")
        # One press turns it 0.1 to the left. A busy machine may deliver the finger's lifting
        # after the repeat's half second, and the tap then repeats as a held key does.
        presses = (camera - now) / 0.1
        check(presses > 0.5 and abs(presses - round(presses)) < 1e-6,
              "the left button turned the camera from %g to %g" % (camera, now))
        distance = browser.evaluate(DISTANCE_OF_PAGE)
        # Each zoom-out press moves the camera's target 0.3 further out: beyond 2.2 from the
        # resting ball's 0.6 takes six presses or more, so one press alone never gets there. The
        # finger stays until it does, as a busy page's timers may repeat late.
        browser.touch("touchStart", [centre_of(browser, "button[data-key=ArrowDown]")])
        browser.wait_for("%s > 2.2" % DISTANCE_OF_PAGE, 60,
                         "a held zoom button to repeat (the camera from %g)" % distance)
        browser.touch("touchEnd", [])
        browser.tap(*centre_of(browser, "button[data-key=F10]"))
        zoomed = browser.evaluate(STATE_OF_PAGE)
        for name in ("ballVelX", "ballVelY", "ballVelZ"):
            check(state_value(zoomed, name) == state_value(aimed, name), "the camera's buttons changed %s" % name)
        if shot:
            browser.wait_for_frames(20)   # the camera has moved out to its place
            browser.screenshot(shot, PICTURE_RATIO)

        # the swing: a finger drawn down a little, then pushed up
        browser.touch("touchStart", [(cx, cy)])
        for y in range(1, 5):
            browser.touch("touchMove", [(cx, cy + 5 * y)])
            time.sleep(0.03)
        for y in range(1, 11):
            browser.touch("touchMove", [(cx, cy + 20 - 10 * y)])
            time.sleep(0.03)
        browser.touch("touchEnd", [])
        struck = browser.wait_for("(s => /^strokes [12],/.test(s) && s)(%s)" % STATE_OF_PAGE, 30, "the stroke")
        check(struck.splitlines()[0] != start.splitlines()[0], "the ball did not move")
        log = replays_as_on_page(page, "touch")
        check(" button 0 0 " in log and " button 2 0 " in log and " key 100 " in log,
              "the record misses the touch's gestures:\n" + log[:500])

        # the controls card for the input in use
        browser.tap(*centre_of(browser, "#help"))
        card = browser.evaluate("document.getElementById('card').hidden ? '' : document.getElementById('card').textContent")
        check("Playing by touch" in card and "Aim" in card, "the ? button shows %r" % card)
        browser.tap(width / 2, height / 2)
        check(browser.evaluate("document.getElementById('card').hidden"), "the card stays after a tap")


# The screens the page is laid out for: CSS width and height, device pixel ratio, and whether
# a finger plays there (phones upright and sideways, a tablet) or a mouse (a desktop).
SCREENS = [(320, 568, 3, True), (390, 844, 3, True), (844, 390, 3, True), (1024, 768, 2, True),
           (1920, 1080, 3, False)]
# What the intro's pages, the "?" card and the ending say for each input: the game's own
# words for the mouse.
WORDS = {
    "touch": {"intro-1": "Tap to continue...", "intro-2": "Make small circles with a finger",
              "card": "Playing by touch", "ending": "Tap a button to go on."},
    "mouse": {"intro-1": "Press any key to continue...", "intro-2": "While holding down the right mouse button...",
              "card": "Playing with the mouse", "ending": "Click a button, or press Enter to play again."},
}
# The docs' pictures of the page are made at most at this pixel ratio and this width, to stay
# small files.
PICTURE_RATIO = 2
PICTURE_WIDTH = 1600


def press(browser, touch, x, y):
    """A tap, or a click of the left button."""
    if touch:
        browser.tap(x, y)
    else:
        browser.mouse("mouseMoved", x, y)
        browser.mouse("mousePressed", x, y, "left", 1)
        browser.mouse("mouseReleased", x, y, "left", 0)


def swing(browser, touch, x, y, step):
    """The putter drawn back a little from (x, y), then pushed up slowly, step CSS px (4 of
    the game's pixels) every 0.1 s: by a finger, or by the right mouse button. The ball rolls
    a short way on the green and rests there, clear of the windmill, which would hold it."""
    path = [(x, y + 2 * step * n) for n in range(1, 3)] + [(x, y + step * (4 - n)) for n in range(1, 17)]
    if touch:
        browser.touch("touchStart", [(x, y)])
        for at in path:
            browser.touch("touchMove", [at])
            time.sleep(0.1)
        browser.touch("touchEnd", [])
    else:
        browser.mouse("mousePressed", x, y, "right", 2)
        for at in path:
            browser.mouse("mouseMoved", *at, "right", 2)
            time.sleep(0.1)
        browser.mouse("mouseReleased", *path[-1], "right", 0)


def spot_off_the_picture(browser):
    """A point of the page that is neither the canvas nor a button: the dark room beside the
    picture or among the buttons."""
    return browser.evaluate("""(() => {
      for (let y = innerHeight - 2; y > 0; y -= 6) for (let x = 2; x < innerWidth; x += 6) {
        const e = document.elementFromPoint(x, y);
        if (e && e !== canvas && !e.closest('button')) return [x, y];
      }
      return null;
    })()""")


def pinch_and_double_tap(browser, x, y):
    """Two fingers spread apart sideways around (x, y), then two quick taps there. (On the
    picture the first finger is the putter's, and sideways it neither draws it back nor hits.)"""
    browser.touch("touchStart", [(x - 10, y), (x + 10, y)])
    for step in range(1, 11):
        browser.touch("touchMove", [(x - 10 - 12 * step, y), (x + 10 + 12 * step, y)])
    browser.touch("touchEnd", [])
    browser.tap(x, y)
    browser.tap(x, y)


def case_screens():
    """On every screen from a small phone to a desktop, upright and sideways: the intro, the
    game, the "?" card and the ending fit the screen with nothing scrolled and say the words
    of the input in use; a pinch and a double tap zoom nothing, and a drag after them strikes;
    the canvas is as sharp as the screen; the game played there (by touch, by the mouse)
    replays on the desktop to the same end. Each screen's picture is kept (page-WxH.png)."""
    pictures = os.path.join(os.environ["PICTURES"], "browser")
    os.makedirs(pictures, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        demo_log = os.path.join(work, "demo.log")
        recorded = run(os.environ["PELMORA"], "--demo", "--headless", "--record", demo_log)
        check(recorded.returncode == 1, "the desktop demo did not record: %r" % recorded.stderr)
        with open(demo_log) as log:
            demo = log.read()
    for width, height, ratio, touch in SCREENS:
        what = "%dx%d" % (width, height)
        words = WORDS["touch" if touch else "mouse"]
        others = WORDS["mouse" if touch else "touch"]
        with Page([("demo.log", demo)]) as page:
            browser = page.browser
            browser.emulate_screen(width, height, ratio, touch)
            page.open()
            for state in ("intro-1", "intro-2"):
                page.wait_for_state(state, 60)
                shown = page.text_of("intro")
                check(words[state] in shown and others[state] not in shown, "%s %s says:\n%s" % (what, state, shown))
                check_screen(browser, "%s %s" % (what, state))
                press(browser, touch, width / 2, height / 2)
            page.wait_for_state("playing", 30)
            browser.wait_for("window.pelmoraFigures.frames >= 80", 120, "the ball to settle on the tee")
            check_canvas(check_screen(browser, what), what)
            browser.screenshot(os.path.join(pictures, "page-%s.png" % what), min(ratio, PICTURE_RATIO, PICTURE_WIDTH / width))

            if touch:
                canvas = box_of(browser, "#canvas")
                for x, y in [spot_off_the_picture(browser), (canvas["x"] + canvas["width"] / 2, canvas["y"] + canvas["height"] / 2)]:
                    pinch_and_double_tap(browser, x, y)
                    browser.wait_for("window.pelmoraFigures.frames >= %d" % (browser.evaluate("window.pelmoraFigures.frames") + 3),
                                     30, "frames after the pinch")
                    check_screen(browser, "%s after a pinch and a double tap at %d, %d" % (what, x, y))
            check(browser.evaluate(STATE_OF_PAGE).startswith("strokes 0,"), what + ": the pinches struck")
            swing(browser, touch, *centre_of(browser, "#canvas"), box_of(browser, "#canvas")["width"] / 200)
            browser.wait_for("/^strokes 1,/.test(%s)" % STATE_OF_PAGE, 30,
                             what + ": the stroke, after the events\n" + browser.evaluate("window.pelmoraInputLog()")[-3000:])
            replays_as_on_page(page, what)

            press(browser, touch, *centre_of(browser, "#help"))
            card = browser.evaluate("document.getElementById('card').textContent")
            check(words["card"] in card, "%s: the card says %r" % (what, card))
            check_screen(browser, what + " with the card")
            if not touch:   # the first touch of a screen that has both speaks of touch
                browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
                browser.tap(width / 2, height / 2)
                browser.tap(*centre_of(browser, "#help"))
                card = browser.evaluate("document.getElementById('card').textContent")
                check(WORDS["touch"]["card"] in card, "%s: after a touch the card says %r" % (what, card))
                browser.call("Emulation.setTouchEmulationEnabled", enabled=False)
            press(browser, touch, width / 2, height / 2)
            check(browser.evaluate("document.getElementById('card').hidden"), what + ": the card stays")

            browser.open("about:blank")
            page.open("?replay=demo.log")
            page.wait_for_state("playing", 60)
            browser.key("4", "Digit4", 52)
            page.wait_for_state("ended", 300)
            hint = page.text_of("ending-hint")
            check(hint == words["ending"], "%s: the ending says %r" % (what, hint))
            check_screen(browser, what + " at the ending")
            press(browser, touch, *centre_of(browser, "#ending .copy-link"))
            browser.wait_for("!document.getElementById('share-note').hidden", 10, "the link's note")
            check_screen(browser, what + " with the link's note")


def case_mute():
    """The mute button stops every cue the game asks for, the page keeps it so across a
    reload, and M turns the sound on again."""
    counting = """(() => {
      if (window.cues) return true;
      window.cues = {asked: 0, sounded: 0};
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) { window.cues.sounded += 1; return start.apply(this, args); };
      const play = Module.playCue;
      Module.playCue = (name) => { window.cues.asked += 1; play(name); };
      return true;
    })()"""

    # Space is held by the clock until the putter is seen drawn back, and a busy machine may
    # see it late and strike hard, into the water, which counts a second stroke: a stroke is
    # the count going up.
    strokes_now = "+/^strokes (\\d+),/.exec(%s)[1]" % STATE_OF_PAGE

    def stroke(browser):
        browser.wait_for("/\\nballMoving 0\\n/.test(%s)" % STATE_OF_PAGE, 120, "the ball to rest")
        before = browser.evaluate(strokes_now)
        browser.call("Input.dispatchKeyEvent", type="keyDown", key=" ", code="Space", windowsVirtualKeyCode=32)
        browser.wait_for("!/^putterLift 0+$/m.test(%s)" % STATE_OF_PAGE, 10, "the putter drawn back")
        browser.call("Input.dispatchKeyEvent", type="keyUp", key=" ", code="Space", windowsVirtualKeyCode=32)
        browser.wait_for("%s > %d" % (strokes_now, before), 30, "the stroke after %d" % before)
        return browser.wait_for("window.cues.asked > 0 && window.cues", 30, "the stroke's cue asked for")

    with Page() as page:
        browser = page.browser
        page.open()
        page.through_the_intro()
        browser.wait_for("window.pelmoraFigures.frames >= 80", 60, "the ball to settle on the tee")
        browser.evaluate(counting)
        check(browser.evaluate("document.querySelector('#pad .mute').getAttribute('aria-pressed')") == "false",
              "the sound starts muted")
        stroke(browser)
        browser.wait_for("window.cues.sounded > 0", 30, "the stroke's cue sounded")

        press(browser, False, *centre_of(browser, "#pad .mute"))
        check(browser.evaluate("document.querySelector('#pad .mute').getAttribute('aria-pressed')") == "true",
              "the button did not mute")
        browser.evaluate("window.cues.asked = window.cues.sounded = 0")
        stroke(browser)
        browser.wait_for("/\\nballMoving 0\\n/.test(%s)" % STATE_OF_PAGE, 120, "the ball to rest")
        cues = browser.evaluate("window.cues")
        check(cues["asked"] > 0 and cues["sounded"] == 0, "muted, the cues went %r" % cues)

        browser.evaluate("document.body.dataset.state = 'reloading', location.reload(), true")
        page.through_the_intro()
        browser.wait_for("window.pelmoraFigures.frames >= 80", 60, "the ball to settle on the tee")
        check(browser.evaluate("document.querySelector('#pad .mute').getAttribute('aria-pressed')") == "true",
              "the reload forgot the mute")
        browser.evaluate(counting)
        stroke(browser)
        browser.wait_for("/\\nballMoving 0\\n/.test(%s)" % STATE_OF_PAGE, 120, "the ball to rest")
        cues = browser.evaluate("window.cues")
        check(cues["asked"] > 0 and cues["sounded"] == 0, "muted after the reload, the cues went %r" % cues)

        browser.key("m", "KeyM", 77)
        check(browser.evaluate("document.querySelector('#pad .mute').getAttribute('aria-pressed')") == "false",
              "M did not turn the sound on")
        stroke(browser)
        browser.wait_for("window.cues.sounded > 0", 30, "the cue sounded again")


def case_phone():
    """A phone held upright, by touch; its screenshot is the README's."""
    shot = os.path.join(os.environ["PICTURES"], "browser", "phone.png")
    os.makedirs(os.path.dirname(shot), exist_ok=True)
    touch_game(390, 844, shot)
    print("the phone's screenshot: " + shot)


def case_tablet():
    """A tablet held sideways, by touch."""
    touch_game(1024, 768)


def case_keys():
    """A game with the keys alone on the page: D and A turn the putter, Space held strikes,
    H shows the keys' card; replayed by the desktop it ends alike."""
    with Page() as page:
        browser = page.browser
        page.open()
        page.wait_for_state("intro-1", 60)
        check_screen(browser, "the keys")
        browser.key("Enter", "Enter", 13)
        page.wait_for_state("intro-2", 10)
        browser.key("Enter", "Enter", 13)
        page.wait_for_state("playing", 30)
        browser.wait_for("window.pelmoraFigures.frames >= 80", 60, "the ball to settle on the tee")
        start = browser.evaluate(STATE_OF_PAGE)
        for _ in range(5):   # taps as a hand gives them, a frame or more apart
            browser.key("d", "KeyD", 68)
            browser.wait_for_frames(2)
        right = browser.evaluate(STATE_OF_PAGE)
        turned = state_value(right, "putterAngle") - state_value(start, "putterAngle")
        check(-0.3 < turned < -0.1, "five taps of D turned the putter by %g" % turned)
        # A held steps the putter by the clock, about a radian a second, which a tap's single
        # step (0.04) is far from: the key is held until the turn is seen, however slowly a busy
        # machine plays, and then let go, well before the turn could wrap around.
        browser.call("Input.dispatchKeyEvent", type="keyDown", key="a", code="KeyA", windowsVirtualKeyCode=65)
        deadline = time.monotonic() + 120
        while wrapped(state_value(browser.evaluate(STATE_OF_PAGE), "putterAngle")
                      - state_value(right, "putterAngle")) <= 0.3 and time.monotonic() < deadline:
            time.sleep(0.05)
        browser.call("Input.dispatchKeyEvent", type="keyUp", key="a", code="KeyA", windowsVirtualKeyCode=65)
        browser.wait_for_frames(3)
        left = browser.evaluate(STATE_OF_PAGE)
        turned = wrapped(state_value(left, "putterAngle") - state_value(right, "putterAngle"))
        check(turned > 0.3, "A held turned the putter by %g" % turned)

        browser.key("h", "KeyH", 72)
        card = browser.evaluate("document.getElementById('card').hidden ? '' : document.getElementById('card').textContent")
        check("Playing with the keys" in card and "Space" in card, "H shows %r" % card)
        browser.key("x", "KeyX", 88)
        check(browser.evaluate("document.getElementById('card').hidden"), "the card stays after a key")

        browser.call("Input.dispatchKeyEvent", type="keyDown", key=" ", code="Space", windowsVirtualKeyCode=32)
        time.sleep(0.6)
        browser.call("Input.dispatchKeyEvent", type="keyUp", key=" ", code="Space", windowsVirtualKeyCode=32)
        struck = browser.wait_for("(s => /^strokes [12],/.test(s) && s)(%s)" % STATE_OF_PAGE, 30, "the stroke")
        check(struck.splitlines()[0] != start.splitlines()[0], "the ball did not move")
        log = replays_as_on_page(page, "keys")
        check(log.count(" button 2 0 ") == 1, "Space held is not one swing:\n" + log)


def case_offline():
    """Once visited, the site opens and plays with the network off and its server gone."""
    with Page() as page:
        browser = page.browser
        page.open()
        page.wait_for_state("intro-1", 60)
        kept = browser.wait_for("navigator.serviceWorker.ready.then(() => caches.open('pelmora-site'))"
                                ".then(c => c.keys()).then(k => k.length >= 19 && k.map(r => r.url))",
                                60, "the site to be kept")
        for name in ("index.html", "pelmora.wasm", "touch.js", "manifest.webmanifest", "icons/pelmora-256.png", "putthit.wav"):
            check(any(url.endswith("/" + name) for url in kept), "%s is not kept: %r" % (name, kept))
        manifest = browser.evaluate("fetch('manifest.webmanifest').then(r => r.json())")
        check(manifest["name"] == "Pelmora Golf" and any(i["sizes"] == "256x256" for i in manifest["icons"]),
              "the manifest: %r" % manifest)
        # an installed app's icons: 192 and 512 px, and a maskable one of each a launcher shapes
        for size in (192, 512):
            for purpose in ("any", "maskable"):
                icon = [i["src"] for i in manifest["icons"] if i["sizes"] == "%dx%d" % (size, size)
                        and i.get("purpose", "any") == purpose]
                check(icon, "the manifest has no %s icon of %d px" % (purpose, size))
                shape = browser.evaluate("new Promise((done) => { const image = new Image(); image.onload = () => "
                                         "done([image.naturalWidth, image.naturalHeight]); image.onerror = () => done(null); "
                                         "image.src = %r; })" % icon[0])
                check(shape == [size, size], "the %s icon %s is %r" % (purpose, icon[0], shape))
        check(browser.evaluate("document.querySelector('link[rel=icon]').href").endswith("icons/pelmora-48.png"),
              "no favicon")
        browser.call("Network.enable")
        browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        page.site.close()
        # The old page says intro-1 too: marked first, so the intro's keys wait for the new one.
        browser.evaluate("document.body.dataset.state = 'reloading', location.reload(), true")
        page.through_the_intro()
        browser.wait_for("window.pelmoraFigures.frames >= 80", 60, "the ball to settle on the tee")
        browser.key(" ", "Space", 32)
        browser.wait_for("/^strokes 1,/.test(%s)" % STATE_OF_PAGE, 30, "a stroke offline")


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
        sys.exit("Usage: browser_test.py intro|demo|pace|replay|unreadable_logs|no_webgl|start_picture|stroke|"
                 "phone|tablet|keys|offline|same_game|screens|mute")
    globals()["case_" + sys.argv[1]]()
    print(sys.argv[1] + ": ok")
