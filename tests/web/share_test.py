"""A game kept and shared, in a real headless Chromium: python3 share_test.py CASE saves a game
played on the page, replays it with the desktop's binary (PELMORA, ENDING_STATE), opens its
link in a fresh browser, replays links made by tools/game_link.py (GAME_LINK) fast and slow,
offers the download for a game too long for a link, refuses bad links, and races a game
beside the player's as the desktop's --ghost does."""

import base64
import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import time
import zlib

from browser import BUSY
from browser_test import (Page, check, desktop_ending, differences, run, state_value, wrapped,
                          DISTANCE_OF_PAGE, STATE_OF_PAGE)

FINAL_STATE = "document.body.dataset.finalState"
GHOST_OF_PAGE = "Module.UTF8ToString(Module._pelmora_ghost_state())"
GHOST_COLOUR = (0.55, 0.85, 1.0)   # src/render/ghost_drawing.h: drawn with alpha 0.55
GHOST_ALPHA = 0.55
BALL_RADIUS = 0.04                 # the ball's drawn radius (src/game/tuning.h)
CAMERA_TURN = 0.1                  # what an arrow key turns the camera by
# The canvas as it was last drawn, with the game's state, the ghost's, the camera's distance
# and the frame's number, all read between two frames.
PICTURE_OF_PAGE = """(() => {
  const copy = document.createElement('canvas');
  copy.width = canvas.width;
  copy.height = canvas.height;
  const context = copy.getContext('2d');
  context.drawImage(canvas, 0, 0);
  const bytes = context.getImageData(0, 0, copy.width, copy.height).data;
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return {frames: Module._pelmora_frames_played(), pixels: btoa(binary), distance: %s, state: %s, ghost: %s};
})()""" % (DISTANCE_OF_PAGE, STATE_OF_PAGE, GHOST_OF_PAGE)


def link_of(log_path):
    made = run("/usr/bin/python3", os.environ["GAME_LINK"], log_path, "")
    check(made.returncode == 0, "no link made: " + made.stderr)
    return made.stdout.strip()


def code_of(data):
    return base64.urlsafe_b64encode(zlib.compress(data)).rstrip(b"=").decode()


def click(page, selector):
    """A real click, from the mouse, on the element's middle."""
    box = page.browser.evaluate("(b => [b.x + b.width / 2, b.y + b.height / 2])"
                                "(document.querySelector(%r).getBoundingClientRect())" % selector)
    page.browser.mouse("mouseMoved", box[0], box[1])
    page.browser.mouse("mousePressed", box[0], box[1], "left", 1)
    page.browser.mouse("mouseReleased", box[0], box[1], "left", 0)


def allow_downloads_and_clipboard(page, folder):
    page.browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=folder)
    page.browser.call("Browser.grantPermissions", origin=page.site.url.rstrip("/"),
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    page.browser.call("Emulation.setFocusEmulationEnabled", enabled=True)


def save_the_game(page, downloads):
    """Clicks the ending's "Save this game" and returns the one file it downloads, by name."""
    click(page, "#ending .save-game")
    deadline = time.monotonic() + 30 * BUSY
    while not [n for n in os.listdir(downloads) if n.endswith(".log")] and time.monotonic() < deadline:
        time.sleep(0.1)
    saved = [n for n in os.listdir(downloads) if n.endswith(".log")]
    check(len(saved) == 1, "the download gave %r" % os.listdir(downloads))
    return saved


def play_to_the_end(page):
    """Plays the game with the mouse: the same swing from wherever the ball rests, until the
    game ends (the water's penalties and the stroke limit end it within twenty strokes). A
    swing a busy machine's page takes in one step strikes nothing, and is made again."""
    for _ in range(60):
        page.browser.wait_for(
            "document.body.dataset.state !== 'playing' || /^ballMoving 0$/m.test(%s)" % STATE_OF_PAGE,
            120, "the ball to rest")
        if page.browser.state() != "playing":
            return
        page.browser.mouse("mousePressed", 400, 300, "right", 2)
        for y in (320, 250):
            time.sleep(0.1)
            page.browser.mouse("mouseMoved", 400, y, "right", 2)
        page.browser.mouse("mouseReleased", 400, 250, "right", 0)
        try:
            page.browser.wait_for("document.body.dataset.state !== 'playing' || /^ballMoving 1$/m.test(%s)"
                                  % STATE_OF_PAGE, 10, "the stroke")
        except AssertionError:
            print("a swing struck nothing; swinging again")
    raise AssertionError("the game did not end within 60 swings")


def case_played_game():
    """A game played with the mouse is saved, and the file replays with the desktop binary to
    the page's ending; its link, opened in a fresh browser, ends the same way. The best game
    kept before it shows at its ending and still after a reload; neither game changes it."""
    with tempfile.TemporaryDirectory() as downloads:
        with Page() as page:
            allow_downloads_and_clipboard(page, downloads)
            page.open()
            page.browser.evaluate("localStorage.setItem('pelmora-best', "
                                  "JSON.stringify({strokes: 5, date: '2026-12-01'})), true")
            page.through_the_intro()
            check(not page.browser.evaluate("document.getElementById('menu').hidden"), "no menu during play")
            play_to_the_end(page)
            ending, console, final, _ = page.ending(60)
            best = "Your best game: 5 strokes, on 2026-12-01."
            check(page.text_of("best") == best, "the ending shows %r as the best" % page.text_of("best"))
            saved = save_the_game(page, downloads)
            strokes = int(final.split("\n")[1].split()[1].rstrip(","))
            outcome = {"GAME OVER": "over", "YOU LOSE": "lose", "Y O U   W I N": "win"}
            word = [w for text, w in outcome.items() if text in ending]
            check(re.fullmatch(r"pelmora-\d{4}-\d\d-\d\d-%s-%d\.log" % (word[0], strokes), saved[0]),
                  "the saved game is named %r (strokes %d, ending %r)" % (saved[0], strokes, ending))
            log = os.path.join(downloads, saved[0])
            printed, state = desktop_ending("--replay", log)
            check("GAME STARTED!\n" + printed == console,
                  "the desktop's replay printed %r, the page %r" % (printed, console))
            check(state == final, "the desktop's replay ended in another state:\n" + differences(state, final))

            click(page, "#ending .copy-link")
            link = page.browser.wait_for("navigator.clipboard.readText()", 30, "the link on the clipboard")
            check(link == page.browser.evaluate("document.getElementById('share-link').value"),
                  "the clipboard holds another link than the page shows")
            check(link.startswith(page.site.url + "index.html#game="), "the link is %r" % link[:80])
            with open(log) as saved_log:
                check(page.browser.evaluate("pelmoraInputLog()") == saved_log.read(),
                      "the saved file is not the page's record of the game")

            # after a reload the best game is still there, and the link's replay shows it
            page.browser.evaluate("location.reload(), true")
            page.wait_for_state("intro-1", 60)
            replay_link(page, link[len(page.site.url):], keys=("4",))
            check(page.text_of("best") == best, "after a reload the ending shows %r" % page.text_of("best"))
        with Page() as fresh:
            fresh.browser.open(link.replace(page.site.url, fresh.site.url))
            ending_again, _, final_again, _ = fresh.ending(300)
            check(final_again == final, "the link replayed to another state:\n" + differences(final_again, final))
            check(ending_again == ending, "the link's game ended with %r, not %r" % (ending_again, ending))
            check(fresh.text_of("again") == "Play a new game", "no new game offered after the link's replay")
            check(fresh.browser.evaluate("localStorage.getItem('pelmora-best')") is None,
                  "a replayed game counted as the player's best")


def replay_link(page, link, keys=(), buttons=()):
    """Opens the link, presses the keys and clicks the buttons once the replay shows, and
    returns the ending's text and final state (none for a game that stops before its ending)."""
    page.browser.open("about:blank")   # a new page, not the last one's fragment changed
    page.browser.open(page.site.url + link)
    page.wait_for_state("playing", 60)
    page.browser.wait_for("replayView().showing && !document.getElementById('replay-controls').hidden",
                          10, "the replay's controls")
    for key in keys:
        if key == "held":   # until a skip made while paused has stopped, held, at the next stroke
            page.browser.wait_for("(v => v.paused && !v.skipping)(replayView())", 60, "the replay held after the skip")
            continue
        page.browser.key(key, "Digit" + key if key.isdigit() else "Key" + key.upper(), ord(key.upper()))
        time.sleep(0.5)
    for selector in buttons:
        click(page, selector)
        time.sleep(0.5)
    ending, _, final, _ = page.ending(300)
    return ending, final


def case_demo_link():
    """The desktop demo's recording, put in a link by tools/game_link.py, replays to its win
    at its own pace, at four times it, and paused, skipped and sped up by the buttons, and
    with a stroke skipped while paused, which stops held at the next one and plays on: the
    same state every time, the desktop's. A replayed win is not the player's best."""
    with tempfile.TemporaryDirectory() as work:
        demo_log = os.path.join(work, "demo.log")
        recorded = run(os.environ["PELMORA"], "--demo", "--headless", "--record", demo_log)
        check(recorded.returncode == 1, "the desktop demo did not record: %r" % recorded.stderr)
        _, state = desktop_ending("--replay", demo_log)
        link = link_of(demo_log)
        with Page() as page:
            runs = [
                ("at its own pace", (), ()),
                ("at four times its pace", ("4",), ()),
                ("paused, skipped a stroke and at twice its pace", ("p", "p", "n"),
                 ("#replay-controls [data-speed='2']", "#replay-pause", "#replay-pause")),
                ("a stroke skipped while paused, then played on", ("p", "n", "held", "p"), ()),
            ]
            for what, keys, buttons in runs:
                began = time.monotonic()
                ending, final = replay_link(page, link, keys, buttons)
                print("%s: %.1f s" % (what, time.monotonic() - began))
                check(ending == "Y O U   W I N !", "%s: the demo's link ended with %r" % (what, ending))
                check(final == state, "%s: the replay ended in another state:\n%s" % (what, differences(final, state)))
                check(page.text_of("again") == "Play a new game", what + ": no new game offered")
                check(page.browser.evaluate("localStorage.getItem('pelmora-best')") is None,
                      what + ": the replayed win counted as the player's best")

            # a game saved before its ending: its link plays what there is, then offers a new game
            with open(demo_log) as whole:
                lines = whole.read().splitlines(True)
            cut_log = os.path.join(work, "cut.log")
            with open(cut_log, "w") as cut:
                cut.writelines(lines[:len(lines) // 3])
            ending, final = replay_link(page, link_of(cut_log), ("4",))
            check(ending == "The game in this link stops here, before its ending.",
                  "the unfinished game's link ended with %r" % ending)
            check(page.text_of("again") == "Play a new game", "no new game offered after an unfinished game")
            check(final.startswith("unfinished\nstrokes "), "the unfinished game's state: %r" % final[:40])


def case_long_game():
    """A game too long for a link: the page says so and offers the download, which holds the
    whole game. (Its log is the scripted game after a burst of motions with no button held,
    each with sixteen clock readings that pack badly, about 560 KB in all.)"""
    rng = random.Random(24)
    lines = ["0 motion %d %d | %s\n" % (rng.randrange(800), rng.randrange(600),
                                         " ".join(str(rng.randrange(2 ** 32)) for _ in range(16)))
             for _ in range(3000)]
    with open(os.environ["SCRIPTED_GAME"]) as scripted:
        header, *game = scripted.read().splitlines(True)
    log = header + "".join(lines) + "".join(game)
    with tempfile.TemporaryDirectory() as downloads:
        with Page([("long.log", log)]) as page:
            allow_downloads_and_clipboard(page, downloads)
            page.open("?replay=long.log")
            page.wait_for_state("playing", 60)
            page.browser.key("4", "Digit4", ord("4"))
            page.ending(300)
            click(page, "#ending .copy-link")
            said = page.browser.wait_for("!shareNote.hidden && shareNote.textContent", 30, "the note")
            check(said.startswith("This game is too long for a link") and "save it instead" in said,
                  "for a game too long for a link the page says %r" % said)
            check(page.browser.evaluate("shareLink.hidden"), "a link shows for a game too long for one")
            saved = save_the_game(page, downloads)
            with open(os.path.join(downloads, saved[0])) as kept:
                check(kept.read() == log, "the saved game is not the whole game")


def case_bad_links():
    """A bad link gives a plain message, and the game draws nothing; raced, it is refused in
    the same words."""
    good = link_of(os.environ["SCRIPTED_GAME"]).split("#game=")[1]
    with open(os.environ["SCRIPTED_GAME"], "rb") as scripted:
        header = scripted.readline()   # the version the game writes and reads
    version = int(header.split()[1])
    newer = b"pelmora-input %d\n" % (version + 1)
    cut = "This game link is cut short: its end is missing. Copy the whole link again."
    damaged = "This game link is damaged: the game in it cannot be unpacked."
    too_large = "This game link is far larger than any game; it is not played."
    cannot = "The game in this link cannot be replayed: "
    not_a_game = cannot + "line 1: not a Pelmora input log (expected 'pelmora-input %d')." % version
    cases = [
        ("a character no link has", good[:40] + "$" + good[41:],
         "This game link is damaged: it holds characters a game link never has."),
        ("bytes changed", good[:30] + ("A" if good[30] != "A" else "B") * 4 + good[34:], damaged),
        ("not deflated", base64.urlsafe_b64encode(header).rstrip(b"=").decode(), damaged),
        ("cut short", good[:-12], cut),
        ("cut one past a group of four", good[:4 * (len(good) // 4 - 2) + 1], cut),
        ("nothing after #game=", "", 'This link holds no game: nothing follows "#game=".'),
        ("a text that is not a log", code_of(b"Dear friend, here is my game.\n"), not_a_game),
        ("bytes that are not text", code_of(bytes(range(256)) * 4), not_a_game),
        ("a newer format", code_of(newer + b"141 button 2 0 400 300 | 2000000\n"),
         cannot + "line 1: version '%d' is not supported (expected %d)." % (version + 1, version)),
        ("a damaged line", code_of(header + b"0 motion 1 2 |\n5 motion 1 |\n"),
         cannot + "line 3: a motion event takes 2 numbers, then '|' and the clock readings."),
        ("a NUL in a line", code_of(header + b"0 motion 1 2 |\n" * 11 + b"0 motion 1\x00 2 |\n"),
         cannot + "line 13: the character '\\x00' has no place in a log."),
        ("unpacks far beyond any game", code_of(header + b"0 motion 1 2 |\n" * 400000), too_large),
        ("a link far longer than any game's", "A" * 300000, too_large),
    ]
    with Page() as page:
        for what, code, message in cases:
            for query, said in (("", message), ("?race", message.replace("cannot be replayed", "cannot be raced"))):
                page.browser.open("about:blank")   # a new page, not the last one's fragment changed
                page.open(query + "#game=" + code)
                page.wait_for_state("message", 60)
                shown = page.text_of("message")
                check(shown == said, "%s%s: the page says %r, not %r" % (what, query, shown, said))
                check(page.browser.evaluate("window.pelmoraFigures.frames") == 0, what + query + ": the game drew anyway")
                check(page.browser.evaluate("document.getElementById('menu').hidden"), what + query + ": the menu shows")


# Counts the page's heap, as the browser itself does, each time a stream hands a piece over:
# where the unpacking of a link holds most.
HEAP_WATCH = """
window.heapWatch = { before: null, most: 0, pieces: 0 };
const originalRead = ReadableStreamDefaultReader.prototype.read;
ReadableStreamDefaultReader.prototype.read = function () {
  if (heapWatch.before === null) heapWatch.before = performance.memory.usedJSHeapSize;
  return originalRead.call(this).then((piece) => {
    heapWatch.pieces += 1;
    heapWatch.most = Math.max(heapWatch.most, performance.memory.usedJSHeapSize);
    return piece;
  });
};
"""
HEAP_MARGIN = 2 * 1024 * 1024   # the link's own text and bytes, and the piece read last


def case_link_memory():
    """A link as long as a link may be, of deflated zeros cut where the link ends (more than
    200 MB had it gone on), is refused as far larger than any game, and the page's heap never
    grows while it unpacks by more than the limit the page states, and a margin."""
    packing = zlib.compressobj(9)
    packed = packing.compress(bytes(300 * 1024 * 1024)) + packing.flush()
    code = base64.urlsafe_b64encode(packed).rstrip(b"=").decode()[:262144]
    with Page(flags=["--enable-precise-memory-info"]) as page:
        page.browser.call("Page.addScriptToEvaluateOnNewDocument", source=HEAP_WATCH)
        page.open("#game=" + code)
        page.wait_for_state("message", 60)
        shown = page.text_of("message")
        check(shown == "This game link is far larger than any game; it is not played.", "the zeros' link: %r" % shown)
        limit = page.browser.evaluate("largestLinkedLog")
        watch = page.browser.evaluate("heapWatch")
        grown = watch["most"] - watch["before"]
        print("the heap grew by %.2f MB over %d pieces; the limit is %.2f MB"
              % (grown / 1e6, watch["pieces"], limit / 1e6))
        check(watch["pieces"] > 16, "the unpacking handed over %d pieces" % watch["pieces"])
        check(grown < limit + HEAP_MARGIN, "the heap grew by %d bytes, beyond %d and the margin" % (grown, limit))


def case_stored_best():
    """The best game kept in the browser is checked as the desktop checks its file, by the
    game's own check: 1 to 99 strokes on a day of the calendar is said at an ending; anything
    else is told in one line, and left as it is until a win of the player's own replaces it."""
    refused = ("The best game kept in this browser is not one (1 to 99 strokes, on a day of the calendar); "
               "your next win takes its place.")
    cases = [
        ({"strokes": 5, "date": "2026-12-01"}, "Your best game: 5 strokes, on 2026-12-01."),
        ({"strokes": 99, "date": "2024-02-29"}, "Your best game: 99 strokes, on 2024-02-29."),
        ({"strokes": 0, "date": "2026-12-01"}, refused),
        ({"strokes": 100, "date": "2026-12-01"}, refused),
        ({"strokes": 4.5, "date": "2026-12-01"}, refused),
        ({"strokes": -3, "date": "2026-12-01"}, refused),
        ({"strokes": 5, "date": "2026-02-29"}, refused),
        ({"strokes": 5, "date": "2026-12-01\u0000"}, refused),
        ({"strokes": 5}, refused),
        (7, refused),
    ]
    with Page() as page:
        page.open()
        page.wait_for_state("intro-1", 60)
        for stored, said in cases:
            kept = json.dumps(stored)
            page.browser.evaluate("localStorage.setItem('pelmora-best', %s), true" % json.dumps(kept))
            shown = page.browser.evaluate("bestGameText()")
            check(shown == said, "for a stored %s the page says %r" % (kept, shown))
            check(page.browser.evaluate("localStorage.getItem('pelmora-best')") == kept, kept + " was changed")

        # at a replay's ending, a best of no strokes is told so and left as it is
        page.browser.evaluate("localStorage.setItem('pelmora-best', %s), true"
                              % json.dumps(json.dumps({"strokes": 0, "date": "2026-12-01"})))
        page.browser.open("about:blank")
        page.browser.open(page.site.url + link_of(os.environ["SCRIPTED_GAME"]))
        page.wait_for_state("playing", 60)
        page.browser.key("4", "Digit4", ord("4"))
        page.ending(300)
        check(page.text_of("best") == refused, "the ending says %r of a best of no strokes" % page.text_of("best"))
        check(json.loads(page.browser.evaluate("localStorage.getItem('pelmora-best')")) == {"strokes": 0, "date": "2026-12-01"},
              "the replay changed the best of no strokes")


def picture(page):
    shot = page.browser.evaluate(PICTURE_OF_PAGE)
    shot["pixels"] = base64.b64decode(shot["pixels"])
    check(len(shot["pixels"]) == 800 * 600 * 4, "the canvas is not 800 x 600")
    return shot


def ball_centre(state):
    return (state_value(state, "ballX"), state_value(state, "ballY") + BALL_RADIUS, state_value(state, "ballZ"))


def on_canvas(point, shot, turns=0):
    """Where a point of the course is drawn on the 800 × 600 canvas, and how many pixels a unit
    measures there: the frame's camera orbits the player's ball (turned by that many arrow
    keys more) and looks 0.2 above it, through 45° over 4:3."""
    x, y, z = (state_value(shot["state"], name) for name in ("ballX", "ballY", "ballZ"))
    angle = state_value(shot["state"], "cameraAngle") + turns * CAMERA_TURN
    distance = shot["distance"]
    eye = (math.sin(angle) * distance + x, distance * 0.66 + y, math.cos(angle) * distance + z)
    sub = lambda a, b: [p - q for p, q in zip(a, b)]
    dot = lambda a, b: sum(p * q for p, q in zip(a, b))
    unit = lambda a: [p / math.sqrt(dot(a, a)) for p in a]
    cross = lambda a, b: [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
    forward = unit(sub((x, y + 0.2, z), eye))
    side = unit(cross(forward, (0, 1, 0)))
    up = cross(side, forward)
    seen = sub(point, eye)
    depth = dot(seen, forward)
    if depth <= 0.1:
        return None
    scale = 300 / math.tan(math.radians(22.5)) / depth
    return 400 + dot(seen, side) * scale, 300 - dot(seen, up) * scale, scale


def row_band(x, y):
    """Within the ghost's rows along the lower left, drawn in eye coordinates at depth 5: its
    coins at height -1.6 and its markers at -1.95, from x -2.5 to 0.4."""
    scale = 300 / math.tan(math.radians(22.5)) / 5
    return 400 - 2.6 * scale <= x <= 400 + 0.45 * scale and 300 + 1.5 * scale <= y <= 300 + 2.0 * scale


def disc(centre, radius):
    cx, cy = centre
    return [(x, y) for y in range(int(cy - radius), int(cy + radius) + 1)
            for x in range(int(cx - radius), int(cx + radius) + 1)
            if 0 <= x < 800 and 0 <= y < 600 and (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2]


def colour(shot, x, y):
    at = (y * 800 + x) * 4
    return [c / 255 for c in shot["pixels"][at:at + 3]]


def check_ghost_seen(raced, alone):
    """The raced frame is the frame alone with the ghost over it: at the ghost ball's place its
    pale blue at alpha 0.55 over what lies behind, the player's ball as it was, and nothing
    else changed but the ghost's shadow and row."""
    check(raced["frames"] == alone["frames"] and raced["state"] == alone["state"] and raced["distance"] == alone["distance"],
          "the frames are not of one moment:\n" + differences(raced["state"], alone["state"]))
    ghost = on_canvas(ball_centre(raced["ghost"]), raced)
    ball = on_canvas(ball_centre(raced["state"]), raced)
    check(ghost and 0 <= ghost[0] < 800 and 0 <= ghost[1] < 600, "the ghost is not in sight: %r" % (ghost,))
    ghost_radius = ghost[2] * BALL_RADIUS
    changed = lambda x, y: colour(raced, x, y) != colour(alone, x, y)
    inside = disc(ghost[:2], 0.8 * ghost_radius)
    covered = [(x, y) for x, y in inside if changed(x, y)]
    # at least half: the putter or a wall in front may hide some of it, as the moment the
    # picture is taken falls where a busy machine lets it; a ghost drawn elsewhere covers none
    check(len(covered) >= 0.5 * len(inside) and len(inside) >= 20,
          "the ghost covers %d of the %d pixels at its place %r" % (len(covered), len(inside), ghost[:2]))
    # what the ghost gave each pixel: (raced - (1 - alpha) * alone) / alpha, lit pale blue
    given = [[(c - (1 - GHOST_ALPHA) * u) / GHOST_ALPHA for c, u in zip(colour(raced, x, y), colour(alone, x, y))]
             for x, y in covered]
    red, green, blue = (sum(p[i] for p in given) / len(given) for i in range(3))
    hue = (green - red) / (blue - red) if blue > red else 0
    expected = (GHOST_COLOUR[1] - GHOST_COLOUR[0]) / (GHOST_COLOUR[2] - GHOST_COLOUR[0])
    check(blue - red > 0.1 and abs(hue - expected) < 0.15,
          "the ghost's place shows %r, not the ghost's pale blue over the course" % ([red, green, blue],))
    player = disc(ball[:2], 0.8 * ball[2] * BALL_RADIUS)
    check(not [p for p in player if changed(*p)], "the ghost changed the player's ball at %r" % (ball[:2],))
    grey = [max(colour(alone, *p)) - min(colour(alone, *p)) for p in player]
    check(len(player) >= 20 and sum(grey) / len(grey) < 0.08, "no grey ball at the player's place %r" % (ball[:2],))
    elsewhere = [(x, y) for y in range(600) for x in range(800)
                 if (x - ghost[0]) ** 2 + (y - ghost[1]) ** 2 > (2.5 * ghost_radius) ** 2
                 and not row_band(x, y) and changed(x, y)]
    check(not elsewhere, "the ghost changed %d pixels away from it, such as %r" % (len(elsewhere), elsewhere[:5]))
    print("the ghost at %.0f, %.0f (radius %.1f px), the player's ball at %.0f, %.0f"
          % (ghost[0], ghost[1], ghost_radius, ball[0], ball[1]))


def raced_log(page):
    """The game the page raced into was started for: its own game, the link's game beside it."""
    page.wait_for_state("intro-1", 60)
    check(page.browser.evaluate("location.search") == "?race", "not a race: " + page.browser.evaluate("location.href")[:80])
    return page.browser.evaluate("logOfLink(location.hash).then((bytes) => new TextDecoder().decode(bytes))")


def choose_file(page, path):
    """The file chooser's answer: the file set in the page's file field."""
    field = page.browser.call("Runtime.evaluate", expression="document.getElementById('race-file')")
    page.browser.call("DOM.setFileInputFiles", files=[path], objectId=field["result"]["objectId"])


def race_result(ending, final):
    """The comparison's words for a game that ended so: "4 strokes, won"."""
    strokes = int(re.search(r"^strokes (\d+),", final, re.M).group(1))
    words = [word for text, word in (("Y O U   W I N", "won"), ("YOU LOSE", "lost"), ("GAME OVER", "out of strokes"))
             if text in ending]
    check(len(words) == 1, "no ending in %r" % ending)
    return "%d stroke%s, %s" % (strokes, "" if strokes == 1 else "s", words[0])


def case_race():
    """A replayed link's game raced: the player's own game with it beside, seen as a pale blue
    ball over the course, compared at the ending as the desktop's --ghost compares it, and the
    player's game untouched by it. The ending races the game just played, the best game kept
    and a saved file (a file that is no game is refused as its replay would be)."""
    with tempfile.TemporaryDirectory() as work:
        demo_log = os.path.join(work, "demo.log")
        recorded = run(os.environ["PELMORA"], "--demo", "--headless", "--record", demo_log)
        check(recorded.returncode == 1, "the desktop demo did not record: %r" % recorded.stderr)
        with open(demo_log) as demo:
            demo_text = demo.read()
        with open(os.environ["SCRIPTED_GAME"]) as scripted:
            scripted_text = scripted.read()
        bad_log = os.path.join(work, "bad.log")
        with open(bad_log, "w") as bad:
            bad.write("pelmora-input 2\n0 motion 1 2 |\n5 motion 1 |\n")
        with Page() as page:
            browser = page.browser
            page.open()
            browser.evaluate("localStorage.setItem('pelmora-best', JSON.stringify({strokes: 1, "
                             "date: '2026-12-01', game: %r})), true" % code_of(scripted_text.encode()))
            browser.open("about:blank")
            browser.open(page.site.url + link_of(demo_log))
            page.wait_for_state("playing", 60)
            click(page, "#menu .race-game")
            check(raced_log(page) == demo_text, "the link's replay raced another game")

            # the player's weakest stroke, then the camera turned to the ghost at rest
            page.through_the_intro()
            browser.wait_for("window.pelmoraFigures.frames >= 80", 60, "the ball to settle on the tee")
            check(browser.evaluate(GHOST_OF_PAGE).startswith("strokes 0, coins 0, ball "), "no ghost on the tee")
            browser.call("Input.dispatchKeyEvent", type="keyDown", key=" ", code="Space", windowsVirtualKeyCode=32)
            browser.wait_for("!/^putterLift 0+$/m.test(%s)" % STATE_OF_PAGE, 10, "the putter drawn back")
            browser.call("Input.dispatchKeyEvent", type="keyUp", key=" ", code="Space", windowsVirtualKeyCode=32)
            both_rest = "(s => /^strokes 1,/m.test(s[0]) && /^ballMoving 0$/m.test(s[0]) && /^strokes 1,/m.test(s[1])" \
                        " && /^ballMoving 0$/m.test(s[1]))([%s, %s])" % (STATE_OF_PAGE, GHOST_OF_PAGE)
            browser.wait_for(both_rest, 60, "both balls to rest after the first stroke")
            resting = picture(page)
            in_sight = lambda turns: (lambda at: at and 440 <= at[0] <= 720 and 80 <= at[1] <= 420)(
                on_canvas(ball_centre(resting["ghost"]), resting, turns))
            turns = min((t for t in range(-31, 32) if in_sight(t)), key=abs, default=None)
            check(turns is not None, "no turn of the camera shows the ghost")
            key = ("ArrowRight", "ArrowRight", 39) if turns > 0 else ("ArrowLeft", "ArrowLeft", 37)
            for _ in range(abs(turns)):
                browser.key(*key)
            turned = wrapped(state_value(browser.evaluate(STATE_OF_PAGE), "cameraAngle")
                             - state_value(resting["state"], "cameraAngle"))
            check(abs(turned - wrapped(turns * CAMERA_TURN)) < 1e-9, "%d arrow keys turned the camera by %g" % (turns, turned))
            drawn = browser.evaluate("window.pelmoraFigures.frames")
            browser.wait_for("window.pelmoraFigures.frames >= %d" % (drawn + 2), 10, "the turned camera's frame")
            raced = picture(page)

            play_to_the_end(page)
            ending, console, final, _ = page.ending(60)
            record = os.path.join(work, "race.log")
            with open(record, "w") as out:
                out.write(browser.evaluate("pelmoraInputLog()"))
            printed = run(os.environ["PELMORA"], "--replay", record, "--ghost", demo_log, "--headless")
            check(printed.returncode == 1, "the desktop did not race the page's game: %r" % printed.stderr)
            *own, comparison = printed.stdout.splitlines()
            _, demo_state = desktop_ending("--replay", demo_log)
            wanted = "You: %s. Ghost: %s." % (race_result(ending, final), race_result("Y O U   W I N !", demo_state))
            shown = page.text_of("race-result")
            check(shown == comparison == wanted, "the ending compares %r, the desktop %r, not %r" % (shown, comparison, wanted))
            check(ending == "\n".join(own).strip(), "the ending's own words are %r" % ending)
            check(console == "GAME STARTED!\n" + printed.stdout, "the page's console %r is not the desktop's" % console)
            _, alone = desktop_ending("--replay", record)
            check(final == alone, "the ghost changed the player's game:\n" + differences(final, alone))
            check(page.text_of("again") == "Race again", "the ending offers %r" % page.text_of("again"))
            check(page.text_of("best") == "Your best game: 1 strokes, on 2026-12-01.", "the best: %r" % page.text_of("best"))

            # a file that is no game stays on the ending, said why; the best game kept is raced
            choose_file(page, bad_log)
            said = browser.wait_for("!shareNote.hidden && shareNote.textContent", 10, "the refusal")
            check(said == "The file bad.log cannot be raced: line 3: a motion event takes 2 numbers, then '|' "
                  "and the clock readings.", "for a file that is no game the page says %r" % said)
            check(page.browser.state() == "ended", "the refused file left the ending")
            click(page, "#race-best")
            check(raced_log(page) == scripted_text, "the best game's race raced another game")
            # ... a saved file, chosen during play
            page.through_the_intro()
            browser.evaluate("document.getElementById('race-file').click = () => { window.chooserOpened = true; }, true")
            click(page, "#menu .race-file")
            check(browser.evaluate("window.chooserOpened === true"), "the button opened no file chooser")
            choose_file(page, record)
            with open(record) as saved:
                check(raced_log(page) == saved.read(), "the saved file's race raced another game")
            # ... and at an ending, the game just seen
            cut = os.path.join(work, "cut.log")
            with open(cut, "w") as out:
                out.writelines(demo_text.splitlines(True)[:len(demo_text.splitlines()) // 3])
            browser.open("about:blank")
            browser.open(page.site.url + link_of(cut))
            page.ending(120)
            seen = browser.evaluate("pelmoraInputLog()")
            click(page, "#ending .race-game")
            check(raced_log(page) == seen, "the ending raced another game than its own")

        # the same moment with nothing raced: the page's record replayed, held at that frame
        with open(record) as saved:
            files = [("race.log", saved.read())]
        with Page(files) as page:
            page.open("?replay=race.log&still=%d" % raced["frames"])
            page.wait_for_state("held", 120)
            check_ghost_seen(raced, picture(page))


if __name__ == "__main__":
    if len(sys.argv) != 2 or "case_" + sys.argv[1] not in globals():
        sys.exit("Usage: share_test.py played_game|demo_link|long_game|bad_links|race|link_memory|stored_best")
    globals()["case_" + sys.argv[1]]()
    print(sys.argv[1] + ": ok")
