"""A game kept and shared, in a real headless Chromium: python3 share_test.py CASE saves a game
played on the page, replays it with the desktop's binary (PELMORA, ENDING_STATE), opens its
link in a fresh browser, replays links made by tools/game_link.py (GAME_LINK) fast and slow,
offers the download for a game too long for a link, and refuses bad links."""

import base64
import os
import random
import re
import subprocess
import sys
import tempfile
import time
import zlib

from browser_test import Page, check, desktop_ending, differences, run, STATE_OF_PAGE

FINAL_STATE = "document.body.dataset.finalState"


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
    deadline = time.monotonic() + 30
    while not [n for n in os.listdir(downloads) if n.endswith(".log")] and time.monotonic() < deadline:
        time.sleep(0.1)
    saved = [n for n in os.listdir(downloads) if n.endswith(".log")]
    check(len(saved) == 1, "the download gave %r" % os.listdir(downloads))
    return saved


def play_to_the_end(page):
    """Plays the game with the mouse: the same swing from wherever the ball rests, until the
    game ends (the water's penalties and the stroke limit end it within twenty strokes)."""
    for _ in range(40):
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
        page.browser.wait_for("document.body.dataset.state !== 'playing' || /^ballMoving 1$/m.test(%s)"
                              % STATE_OF_PAGE, 10, "the stroke")
    raise AssertionError("the game did not end within 40 swings")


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
        page.browser.key(key, "Digit" + key if key.isdigit() else "Key" + key.upper(), ord(key.upper()))
        time.sleep(0.5)
    for selector in buttons:
        click(page, selector)
        time.sleep(0.5)
    ending, _, final, _ = page.ending(300)
    return ending, final


def case_demo_link():
    """The desktop demo's recording, put in a link by tools/game_link.py, replays to its win
    at its own pace, at four times it, and paused, skipped and sped up by the buttons: the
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
    """A bad link gives a plain message, and the game draws nothing."""
    good = link_of(os.environ["SCRIPTED_GAME"]).split("#game=")[1]
    with open(os.environ["SCRIPTED_GAME"], "rb") as scripted:
        header = scripted.readline()   # the version the game writes and reads
    version = int(header.split()[1])
    newer = b"pelmora-input %d\n" % (version + 1)
    cut = "This game link is cut short: its end is missing. Copy the whole link again."
    damaged = "This game link is damaged: the game in it cannot be unpacked."
    too_large = "This game link is far larger than any game; it is not played."
    not_a_game = "This link holds no Pelmora Golf game."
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
         "This game was saved by a newer Pelmora Golf (log format %d); this page plays games of "
         "format %d. Open the link on the newer page." % (version + 1, version)),
        ("a damaged line", code_of(header + b"0 motion 1 2 |\n5 motion 1 |\n"),
         "The game in this link cannot be replayed: line 3: a motion event takes 2 numbers, then '|' "
         "and the clock readings."),
        ("unpacks far beyond any game", code_of(header + b"0 motion 1 2 |\n" * 400000), too_large),
        ("a link far longer than any game's", "A" * 300000, too_large),
    ]
    with Page() as page:
        for what, code, message in cases:
            page.browser.open("about:blank")   # a new page, not the last one's fragment changed
            page.open("#game=" + code)
            page.wait_for_state("message", 60)
            shown = page.text_of("message")
            check(shown == message, "%s: the page says %r, not %r" % (what, shown, message))
            check(page.browser.evaluate("window.pelmoraFigures.frames") == 0, what + ": the game drew anyway")
            check(page.browser.evaluate("document.getElementById('menu').hidden"), what + ": the menu shows")


if __name__ == "__main__":
    if len(sys.argv) != 2 or "case_" + sys.argv[1] not in globals():
        sys.exit("Usage: share_test.py played_game|demo_link|long_game|bad_links")
    globals()["case_" + sys.argv[1]]()
    print(sys.argv[1] + ": ok")
