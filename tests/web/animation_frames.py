"""Animation frames for the page at a display's rate, put in before the page's own scripts
(Browser.before_scripts): requestAnimationFrame answered at that rate by the page's own clock,
or on a simulated clock that only moves when the test plays frames."""

# At RATE frames a second of the page's clock; a frame missed is skipped, as a display skips it.
# window.animationFrames counts the frames given.
AT_RATE = """(() => {
    const period = 1000 / %(rate)s;
    let waiting = [];
    let next = performance.now() + period;
    window.animationFrames = 0;
    window.requestAnimationFrame = (callback) => waiting.push(callback);
    const tick = () => {
        const now = performance.now();
        if (now >= next) {
            const time = next;
            next += period * Math.max(1, Math.ceil((now - next) / period));
            const due = waiting;
            waiting = [];
            window.animationFrames += 1;
            for (const callback of due) callback(time);
        }
        setTimeout(tick, Math.max(0, next - performance.now()));
    };
    setTimeout(tick, period);
})();"""

# The browser's own animation frames, counted in window.animationFrames.
COUNTED = """(() => {
    const own = window.requestAnimationFrame.bind(window);
    window.animationFrames = 0;
    window.requestAnimationFrame = (callback) => own((time) => { window.animationFrames += 1; callback(time); });
})();"""

# The page's clock (performance.now) stands at 0 until animationFrames.play(n) plays n frames
# at RATE, each moving the clock on by one period before it is given.
SIMULATED = """(() => {
    const period = 1000 / %(rate)s;
    let clock = 0;
    let waiting = [];
    performance.now = () => clock;
    window.requestAnimationFrame = (callback) => waiting.push(callback);
    window.animationFrames = {
        waiting: () => waiting.length,
        play(count) {
            for (let i = 0; i < count; ++i) {
                clock += period;
                const due = waiting;
                waiting = [];
                for (const callback of due) callback(clock);
            }
            return clock;
        },
    };
})();"""


def at_rate(rate):
    return AT_RATE % {"rate": rate}


def simulated(rate):
    return SIMULATED % {"rate": rate}
