"""A real headless Chromium driven through its DevTools protocol, and the built site served to
it on loopback: what the browser tests share."""

import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")
# A desktop screen on which the page's canvas is the window's 800 × 600 at one pixel per CSS
# pixel: the picture 600 high over the menu's row of 52 (a 44 px button and its padding), and
# wide enough for the button column beside it.
DESKTOP_SCREEN = (1400, 652)
# How many times over an idle machine's time a wait allows: a machine kept busy at twice its
# cores gives headless Chromium's software drawing a fraction of a core.
BUSY = 4


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class Site:
    """Serves a folder on 127.0.0.1 at a free port for its lifetime."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """One headless Chromium with a fresh profile, and its first page."""

    def __init__(self, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="pelmora-chromium-")
        flags = [
            "--headless=new", "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
            "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--no-first-run", "--no-default-browser-check", "--mute-audio",
            "--autoplay-policy=no-user-gesture-required", "--window-size=1000,800",
            "--disable-dev-shm-usage",   # a container's small /dev/shm is no place for its memory
        ]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")   # Chromium's sandbox refuses to run as root
        self.process = subprocess.Popen([CHROMIUM, *flags, *extra_flags, "about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            # No Origin header: Chromium refuses a DevTools connection from an origin it was
            # not told to allow (bookworm's 150 does; later ones let 127.0.0.1's through).
            self.socket = websocket.create_connection(self._page_socket_url(), timeout=120 * BUSY,
                                                      suppress_origin=True)
        except Exception:
            self.process.kill()   # a browser not connected to is not left running
            self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.next_id = 0
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.emulate_screen(*DESKTOP_SCREEN)

    def _page_socket_url(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30 * BUSY
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("Chromium did not start")
            time.sleep(0.05)
        with open(port_file) as lines:
            port = lines.read().split()[0]
        while True:
            with urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port) as response:
                pages = [t for t in json.load(response) if t["type"] == "page"]
            if pages:
                return pages[0]["webSocketDebuggerUrl"]
            time.sleep(0.05)

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())   # the answer, or an event passed over
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def open(self, url):
        self.call("Page.navigate", url=url)

    def before_scripts(self, source):
        """Runs the script in every page opened from now on, before the page's own."""
        self.call("Page.addScriptToEvaluateOnNewDocument", source=source)

    def wait_for(self, expression, timeout, what):
        """Waits until the expression is true in the page; returns its value. The timeout is
        what an idle machine needs with room to spare, allowed BUSY times over."""
        deadline = time.monotonic() + timeout * BUSY
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None
            if value:
                return value
            time.sleep(0.1)
        raise AssertionError("timed out after %ds waiting for %s (page state %r)"
                             % (timeout * BUSY, what, self.state()))

    def wait_for_frames(self, count):
        """Waits until the page has drawn `count` more frames: the input sent before is taken."""
        drawn = self.evaluate("window.pelmoraFigures.frames")
        self.wait_for("window.pelmoraFigures.frames >= %d" % (drawn + count), 30, "%d more frames" % count)

    def state(self):
        try:
            return self.evaluate("document.body && document.body.dataset.state")
        except RuntimeError:
            return None

    def key(self, key, code=None, key_code=0):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code or key,
                      windowsVirtualKeyCode=key_code)

    def mouse(self, kind, x, y, button="none", buttons=0):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                  buttons=buttons, clickCount=1 if kind != "mouseMoved" else 0)

    def emulate_screen(self, width, height, scale=1, touch=False):
        """A screen of that many CSS pixels at that device pixel ratio: a phone's or a
        tablet's, with touch instead of a mouse, or a desktop's."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=touch)
        self.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)

    def emulate_touch_screen(self, width, height, scale=2):
        """A phone or a tablet: that many CSS pixels, touch instead of a mouse."""
        self.emulate_screen(width, height, scale, True)

    def touch(self, kind, points):
        """touchStart, touchMove or touchEnd with the fingers [(x, y), ...] down."""
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)])

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        self.touch("touchEnd", [])

    def screenshot(self, path, pixel_ratio=None):
        """The screen as shown; at another pixel ratio than the screen's, if given."""
        clip = {}
        if pixel_ratio:
            width, height, ratio = self.evaluate("[innerWidth, innerHeight, devicePixelRatio]")
            clip = {"clip": {"x": 0, "y": 0, "width": width, "height": height, "scale": pixel_ratio / ratio}}
        data = self.call("Page.captureScreenshot", format="png", **clip)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def canvas_png(self, path):
        data = self.evaluate("document.getElementById('canvas').toDataURL('image/png')")
        with open(path, "wb") as out:
            out.write(base64.b64decode(data.split(",", 1)[1]))

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)
