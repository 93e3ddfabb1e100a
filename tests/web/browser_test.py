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


def state_value(state, name):
    """A floating-point value of the game state's text, from its bits."""
    for line in state.splitlines():
        key, _, bits = line.partition(" ")
        if key == name:
            return struct.unpack("<d", int(bits, 16).to_bytes(8, "little"))[0]
    raise AssertionError("no %s in the state" % name)


def wrapped(angle):
    return math.remainder(angle, 2 * math.pi)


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


def check_layout(browser, portrait):
    """The canvas is the largest 4:3 box beside the buttons, nothing scrolls, the buttons are
    a thumb's size and out of the picture, and the texts are readable."""
    view = browser.evaluate("({width: innerWidth, height: innerHeight,"
                            " scrollWidth: document.documentElement.scrollWidth,"
                            " scrollHeight: document.documentElement.scrollHeight})")
    check(view["scrollWidth"] <= view["width"] and view["scrollHeight"] <= view["height"],
          "the page scrolls: %r" % view)
    canvas = box_of(browser, "#canvas")
    pad = box_of(browser, "#pad")
    check(abs(canvas["width"] * 3 - canvas["height"] * 4) <= 3, "the canvas is not 4:3: %r" % canvas)
    check(canvas["x"] >= 0 and canvas["y"] >= 0 and canvas["x"] + canvas["width"] <= view["width"] + 0.5
          and canvas["y"] + canvas["height"] <= view["height"] + 0.5, "the canvas leaves the screen: %r" % canvas)
    if portrait:
        check(abs(canvas["width"] - view["width"]) < 1, "the canvas does not fill the width: %r" % canvas)
        check(pad["y"] >= canvas["y"] + canvas["height"] - 0.5, "the buttons cover the picture: %r" % pad)
    else:
        check(pad["x"] >= canvas["x"] + canvas["width"] - 0.5, "the buttons cover the picture: %r" % pad)
        menu_row = 60   # the height kept under the picture for the game's menu (--menu)
        check(abs(canvas["height"] + menu_row - view["height"]) < 1 or abs(pad["x"] + pad["width"] - view["width"]) < 10,
              "the canvas could be larger: %r beside %r" % (canvas, pad))
    sizes = browser.evaluate("[...document.querySelectorAll('#pad button')].map(b => "
                             "[b.textContent, b.getBoundingClientRect().width, b.getBoundingClientRect().height])")
    check(len(sizes) == 7, "not the seven buttons: %r" % sizes)
    for label, width, height in sizes:
        check(width >= 44 and height >= 44, "the button %s is %gx%g" % (label, width, height))
    fonts = browser.evaluate("['intro', 'again'].map(id => [id, parseFloat(getComputedStyle("
                             "document.getElementById(id)).fontSize), parseFloat(getComputedStyle("
                             "document.getElementById(id)).minHeight) || 0])")
    check(fonts[0][1] >= 11, "the intro's text is %gpx" % fonts[0][1])
    check(fonts[1][2] >= 44, "the ending's button is %gpx high" % fonts[1][2])


def touch_game(width, height, shot=None):
    """A game by touch alone on a screen of that size: the taps pass the intro, the aim
    button and a finger's circle turn the putter, the camera buttons turn and zoom, a drag
    strikes, the "?" card tells the touch controls; replayed by the desktop it ends alike."""
    portrait = height > width
    with Page() as page:
        browser = page.browser
        browser.emulate_touch_screen(width, height)
        page.open()
        page.wait_for_state("intro-1", 60)
        check_layout(browser, portrait)
        browser.tap(width / 2, height / 2)
        page.wait_for_state("intro-2", 10)
        browser.tap(width / 2, height / 2)
        page.wait_for_state("playing", 30)
        browser.wait_for("window.pelmoraFigures.frames >= 80", 60, "the ball to settle on the tee")
        start = browser.evaluate(STATE_OF_PAGE)
        check(start.startswith("strokes 0, coins 0, ball "), "the taps did more than pass the intro: " + start)
        check_layout(browser, portrait)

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
        aimed = browser.evaluate(STATE_OF_PAGE)
        turned = wrapped(state_value(aimed, "putterAngle") - state_value(start, "putterAngle"))
        check(abs(turned) > 0.3, "the finger's circle turned the putter by %g" % turned)
        check(aimed.splitlines()[0] == start.splitlines()[0], "aiming moved the ball: " + aimed.splitlines()[0])
        browser.tap(*centre_of(browser, "#aim"))

        # the camera: a tap of the left arrow's button, then a held zoom-out and F10
        camera = state_value(aimed, "cameraAngle")
        browser.tap(*centre_of(browser, "button[data-key=ArrowLeft]"))
        now = state_value(browser.evaluate(STATE_OF_PAGE), "cameraAngle")
        check(abs(now - (camera - 0.1)) < 1e-9, "the left button turned the camera from %g to %g" % (camera, now))
        distance = browser.evaluate(DISTANCE_OF_PAGE)
        browser.touch("touchStart", [centre_of(browser, "button[data-key=ArrowDown]")])
        time.sleep(1.2)
        browser.touch("touchEnd", [])
        browser.tap(*centre_of(browser, "button[data-key=F10]"))
        zoomed = browser.evaluate(STATE_OF_PAGE)
        for name in ("ballVelX", "ballVelY", "ballVelZ"):
            check(state_value(zoomed, name) == state_value(aimed, name), "the camera's buttons changed %s" % name)
        # Each zoom-out press moves the camera's target 0.3 further out, F10 a little: beyond 2.2
        # from the resting ball's 0.6 takes six presses or more.
        browser.wait_for("%s > 2.2" % DISTANCE_OF_PAGE, 10,
                         "a held zoom button to repeat (the camera from %g)" % distance)
        if shot:
            time.sleep(1)
            browser.screenshot(shot)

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
        check_layout(browser, False)
        browser.key("Enter", "Enter", 13)
        page.wait_for_state("intro-2", 10)
        browser.key("Enter", "Enter", 13)
        page.wait_for_state("playing", 30)
        browser.wait_for("window.pelmoraFigures.frames >= 80", 60, "the ball to settle on the tee")
        start = browser.evaluate(STATE_OF_PAGE)
        for _ in range(5):   # taps as a hand gives them, a frame or more apart
            browser.key("d", "KeyD", 68)
            time.sleep(0.15)
        right = browser.evaluate(STATE_OF_PAGE)
        turned = state_value(right, "putterAngle") - state_value(start, "putterAngle")
        check(-0.3 < turned < -0.1, "five taps of D turned the putter by %g" % turned)
        browser.call("Input.dispatchKeyEvent", type="keyDown", key="a", code="KeyA", windowsVirtualKeyCode=65)
        time.sleep(1)
        browser.call("Input.dispatchKeyEvent", type="keyUp", key="a", code="KeyA", windowsVirtualKeyCode=65)
        time.sleep(0.3)
        left = browser.evaluate(STATE_OF_PAGE)
        turned = state_value(left, "putterAngle") - state_value(right, "putterAngle")
        check(turned > 0.3, "A held for a second turned the putter by %g" % turned)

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
        sys.exit("Usage: browser_test.py intro|demo|replay|unreadable_logs|no_webgl|start_picture|stroke|"
                 "phone|tablet|keys|offline|same_game")
    globals()["case_" + sys.argv[1]]()
    print(sys.argv[1] + ": ok")
