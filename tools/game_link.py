#!/usr/bin/python3
"""Puts a recorded game in a link the page replays: tools/game_link.py GAME.log [PAGE]
prints PAGE#game=<the log, deflated and base64url-encoded>, PAGE being the page's address
(index.html unless given). The page packs its own games the same way ("Copy link")."""

import base64
import sys
import zlib


def link_code(log):
    """The link's code for the log's bytes: zlib's deflate, as the browser's
    CompressionStream('deflate') writes it, in base64url without padding."""
    return base64.urlsafe_b64encode(zlib.compress(log, 9)).rstrip(b"=").decode("ascii")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("Usage: game_link.py GAME.log [PAGE]")
    try:
        with open(sys.argv[1], "rb") as log:
            code = link_code(log.read())
    except OSError as error:
        sys.exit("game_link.py: %s: %s" % (sys.argv[1], error.strerror))
    page = sys.argv[2] if len(sys.argv) == 3 else "index.html"
    print(page + "#game=" + code)


if __name__ == "__main__":
    main()
