// The page around the game: the intro pages, the player's mouse and keys handed to the game's
// callbacks, the cues through Web Audio, and the game's ending shown on the page.
'use strict';

const canvas = document.getElementById('canvas');
const introView = document.getElementById('intro');
const endingView = document.getElementById('ending');
const messageView = document.getElementById('message');
const consoleView = document.getElementById('console');
const query = new URLSearchParams(location.search);

const mode = { play: 0, demo: 1, replay: 2 };
const noWebGL = 'This browser offers no WebGL, which the game needs to draw the course.';
const glutDown = 0;
const glutUp = 1;
// The toolkit's codes for the special keys; the page keeps the browser's own use of the
// arrows and F10 from them.
const specialKeys = {
  F1: 1, F2: 2, F3: 3, F4: 4, F5: 5, F6: 6, F7: 7, F8: 8, F9: 9, F10: 10, F11: 11, F12: 12,
  ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103,
  PageUp: 104, PageDown: 105, Home: 106, End: 107, Insert: 108,
};
const keptFromBrowser = new Set(['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown', 'F10']);

let running = false;        // the game takes input
let buttonsHeld = 0;        // the mouse buttons pressed on the canvas, one bit each
let pointer = { x: 0, y: 0 };   // the last mouse position over the canvas
// The canvas in the game's own units: 800 wide, as tall as the picture's shape makes it (600
// at 4:3), whatever its size on the screen and its pixels; screen.js keeps it.
const gameView = { width: 800, height: 600 };
let gameOutput = [];        // the lines the game has written since it started
let replayedLog = null;     // the recording a replay plays, which the page may race

const figures = { firstFrameMs: null, frames: 0, frameWorkMs: [] };   // the first 1000 frames' work
window.pelmoraFigures = figures;

// A message in place of the game; but for a browser without WebGL, it offers a new game.
function showMessage(text) {
  introView.hidden = true;
  messageView.textContent = text;
  messageView.parentElement.hidden = false;
  document.getElementById('new-game').hidden = text === noWebGL;
  document.body.dataset.state = 'message';
}

// A call into the game; the game's ending leaves it by unwinding to the page.
function callGame(name, ...args) {
  try {
    return Module['_' + name](...args);
  } catch (e) {
    if (e !== 'unwind') throw e;
  }
  return undefined;
}

// Bytes in the game's memory for the length of a call, handed over with their length: a
// log's bytes as they came (a NUL is the game's to refuse, not the end of the text), or a
// text as UTF-8.
function withBytes(data, use) {
  const bytes = typeof data === 'string' ? new TextEncoder().encode(data) : data;
  const address = Module._malloc(Math.max(bytes.length, 1));
  Module.HEAPU8.set(bytes, address);   // after the allocation, which may have grown the memory
  try {
    return use(address, bytes.length);
  } finally {
    Module._free(address);
  }
}

// --- sound: starts with the player's first key or click, as browsers require; muted, no cue
// plays, and the choice is kept in the browser for the next visit
let audio = null;
const cueBuffers = new Map();   // name -> a promise of its decoded samples
const cuesPlaying = new Set();  // the cues' sources still sounding
const mutedKey = 'pelmora-muted';
let muted = false;
try {
  muted = localStorage.getItem(mutedKey) === '1';
} catch (error) {}   // a browser that keeps nothing starts with sound

function setMuted(on) {
  muted = on;
  try {
    if (on) localStorage.setItem(mutedKey, '1');
    else localStorage.removeItem(mutedKey);
  } catch (error) {}   // kept for this visit only
  if (on) for (const source of cuesPlaying) source.stop();
  for (const button of document.querySelectorAll('.mute')) button.setAttribute('aria-pressed', String(on));
}

function startSound() {
  if (audio) return;
  const AudioContext = window.AudioContext || window.webkitAudioContext;
  if (AudioContext) audio = new AudioContext();
}

function cue(name) {
  if (!cueBuffers.has(name)) {
    cueBuffers.set(name, fetch(name)
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(response.status)))
      .then((bytes) => audio.decodeAudioData(bytes)));
  }
  return cueBuffers.get(name);
}

// A cue that cannot play (no sound yet, a missing or unreadable file) stays silent.
function playCue(name) {
  if (!audio || muted) return;
  cue(name).then((samples) => {
    if (muted) return;
    const source = audio.createBufferSource();
    source.buffer = samples;
    source.connect(audio.destination);
    source.onended = () => cuesPlaying.delete(source);
    cuesPlaying.add(source);
    source.start();
  }, () => {});
}

// --- input
function canvasPosition(event) {
  const box = canvas.getBoundingClientRect();
  return {
    x: Math.floor((event.clientX - box.left) * gameView.width / box.width),
    y: Math.floor((event.clientY - box.top) * gameView.height / box.height),
  };
}

canvas.addEventListener('contextmenu', (event) => event.preventDefault());

canvas.addEventListener('mousedown', (event) => {
  event.preventDefault();
  canvas.focus();
  if (!running || event.button > 2) return;
  pointer = canvasPosition(event);
  buttonsHeld |= 1 << event.button;
  callGame('pelmora_mouse_button', event.button, glutDown, pointer.x, pointer.y);
});

// Once pressed on the canvas a button is followed outside it too, as the window's toolkit does.
window.addEventListener('mouseup', (event) => {
  if (!running || !(buttonsHeld & (1 << event.button))) return;
  buttonsHeld &= ~(1 << event.button);
  const at = canvasPosition(event);
  callGame('pelmora_mouse_button', event.button, glutUp, at.x, at.y);
});

window.addEventListener('mousemove', (event) => {
  const at = canvasPosition(event);
  if (event.target === canvas) pointer = at;
  if (running && buttonsHeld) callGame('pelmora_mouse_motion', at.x, at.y);
});

window.addEventListener('keydown', (event) => {
  if (document.body.dataset.state === 'playing' && keptFromBrowser.has(event.key)) event.preventDefault();
  if (!running || !(event.key in specialKeys)) return;
  callGame('pelmora_special_key', specialKeys[event.key], pointer.x, pointer.y);
});

window.addEventListener('keydown', (event) => {
  if ((event.key === 'm' || event.key === 'M') && event.target.tagName !== 'INPUT') setMuted(!muted);
});
document.getElementById('new-game').addEventListener('click', () => { location.href = location.pathname; });

window.addEventListener('keydown', startSound, { capture: true });
window.addEventListener('mousedown', startSound, { capture: true });

// --- the game's side of the page
function start(gameMode, log) {
  let started;
  try {
    started = withBytes(log || '', (bytes, length) => callGame('pelmora_start', gameMode, bytes, length));
  } catch (e) {   // what the game could not catch itself: a message, not a blank page
    showMessage('The game could not start: ' + (e instanceof Error ? e.message : 'an error inside the game') + '.');
    return;
  }
  if (started === 1) {
    showMessage(noWebGL);
  } else if (started === 2) {
    showMessage('The log ' + query.get('replay') + ' cannot be replayed: '
      + Module.UTF8ToString(callGame('pelmora_message')) + '.');
  } else {
    running = gameMode === mode.play;
    if (gameMode === mode.replay) replayedLog = log;
    document.body.dataset.state = 'playing';
    shareWhilePlaying();
  }
}

// The game's own words at its end; a race's comparison, which follows them on the console,
// is shown on a line of its own.
function endingText(race) {
  const lines = gameOutput.filter((line) => line !== 'GAME STARTED!' && line !== race);
  return lines.join('\n').trim();
}

function showEnding() {
  const race = Module.UTF8ToString(callGame('pelmora_race_result'));
  const raceView = document.getElementById('race-result');
  raceView.textContent = race;
  raceView.hidden = !race;
  document.getElementById('ending-text').textContent = endingText(race);
  shareAtEnding();
  // the link's note and field show over the ending, under its buttons
  endingView.append(document.getElementById('share-note'), document.getElementById('share-link'));
  endingView.hidden = false;
  document.getElementById('again').focus();
  document.body.dataset.state = 'ended';
}

// A new game of the player's own, intro first; after a race of the player's own, the same
// race again, as the desktop plays again as it was started.
document.getElementById('again').addEventListener('click', () => {
  if (racing && ownGame()) location.reload();
  else location.href = location.pathname;
});

// The two intro pages, each continued by any key, a click or a tap.
function showIntro(page, then) {
  introView.textContent = introWords(Module.UTF8ToString(callGame('pelmora_intro_page', page)));
  introView.hidden = false;
  document.body.dataset.state = 'intro-' + (page + 1);
  // A tap is a pointer press too; kept from the mouse events the browser would add after it,
  // it continues one page only.
  const next = (event) => {
    if (event.type === 'pointerdown' || keptFromBrowser.has(event.key)) event.preventDefault();
    window.removeEventListener('keydown', next);
    window.removeEventListener('pointerdown', next);
    introView.hidden = true;
    then();
  };
  window.addEventListener('keydown', next);
  window.addEventListener('pointerdown', next);
}

function webGlOffered() {
  const probe = document.createElement('canvas');
  return Boolean(probe.getContext('webgl'));
}

function begin() {
  if (!webGlOffered()) {
    showMessage(noWebGL);
    return;
  }
  const refused = queryProblem(query, location.hash);
  if (refused) {
    showMessage(refused);
    return;
  }
  if (query.has('still')) callGame('pelmora_hold_after', Number(query.get('still')));
  if (!racing) {
    startAsAsked();
    return;
  }
  raceOfLink().then(startAsAsked, (error) => {
    if (!(error instanceof BadLink)) throw error;
    showMessage(error.message);
  });
}

// The demo, a replay or the player's own game, as the address asks.
function startAsAsked() {
  if (query.has('demo')) {
    start(mode.demo);
  } else if (linked) {
    replayLink();
  } else if (query.has('replay')) {
    const url = query.get('replay');
    fetchLog(url).then((log) => start(mode.replay, log),
      (error) => showMessage('The log ' + url + (error.tooLarge ? ' cannot be replayed: ' : ' cannot be read: ')
        + error.message + '.'));
  } else {
    showIntro(0, () => showIntro(1, () => start(mode.play)));
  }
}

var Module = {
  canvas,
  print(line) {
    gameOutput.push(line);
    consoleView.textContent += line + '\n';
  },
  printErr(line) {
    console.warn(line);
  },
  playCue,
  gameEnded(code, pauseMs) {
    running = false;
    document.body.dataset.finalState = 'exit ' + code + '\n' + Module.UTF8ToString(callGame('pelmora_state'));
    document.body.dataset.pauseMs = pauseMs;
    setTimeout(showEnding, pauseMs);
  },
  frameDrawn(workMs) {
    if (figures.firstFrameMs === null) figures.firstFrameMs = performance.now();
    figures.frames += 1;
    if (figures.frameWorkMs.length < 1000) figures.frameWorkMs.push(workMs);
  },
  held() {
    document.body.dataset.state = 'held';
  },
  onRuntimeInitialized: begin,
  onAbort(what) {
    showMessage('The game stopped: ' + what);
  },
};
