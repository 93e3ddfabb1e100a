// Touch, keys alone and help on the page: a finger on the canvas makes the game's own swing
// (the right button) or, with the aim button on, its rotate gesture (the left button); the
// camera buttons are the arrow keys and F10; A, D and Space are the keys-alone putter inside
// the game; H, F1 and the "?" button show the controls for the input in use, and the intro
// and the ending speak of it too. Everything reaches the game as the same button, motion and
// key events the mouse and keys give.
'use strict';

const touchPad = document.createElement('div');
const cardView = document.createElement('div');
let aiming = false;            // the aim button is on: a finger turns the putter
// 'mouse', 'touch' or 'keys': what the words tell; a screen with a finger for its pointer
// speaks of touch from the start, and every press after says which it was.
let inputInUse = matchMedia('(pointer: coarse)').matches ? 'touch' : 'mouse';
let finger = null;             // the identifier of the touch driving the putter, if one is

// The toolkit's mouse buttons a finger stands for.
const glutLeft = 0;
const glutRight = 2;

// A held camera button repeats as a held key does in the window.
const repeatDelayMs = 500;
const repeatEveryMs = 40;

// The keys-alone putter's keys, by the code the game takes them with.
const putterKeys = { a: 97, A: 65, d: 100, D: 68, ' ': 32 };

const cards = {
  mouse: ['Playing with the mouse', [
    ['Aim', 'Hold the left button and make small circles with the mouse around the ball.'],
    ['Swing', 'Hold the right button, move the mouse down to draw the putter back, then up to hit.'],
    ['Camera', 'Left and Right arrows turn it, Up and Down zoom, F10 moves it further out.'],
    ['Sound', 'M or the \u266a button turns it off and on.'],
    ['Help', 'H or F1 shows this card.']]],
  touch: ['Playing by touch', [
    ['Swing', 'Put a finger on the picture, slide it down to draw the putter back, then up to hit. '
      + 'The faster the push, the harder the stroke.'],
    ['Aim', 'Tap \u21bb Aim, then make small circles with a finger on the picture. Tap it again to swing.'],
    ['Camera', '\u25c0 \u25b6 turn it around the ball, + and \u2212 zoom in and out, F10 moves it further out. '
      + 'Hold a button to keep it going.'],
    ['Sound', 'The \u266a button turns it off and on.'],
    ['Help', 'The ? button shows this card.']]],
  keys: ['Playing with the keys', [
    ['Aim', 'A and D turn the putter left and right in small steps; hold them to keep turning.'],
    ['Swing', 'Hold Space to draw the putter back, release it to hit: the longer the hold, the harder the stroke.'],
    ['Camera', 'Left and Right arrows turn it, Up and Down zoom, F10 moves it further out.'],
    ['Sound', 'M turns it off and on.'],
    ['Help', 'H or F1 shows this card.']]],
};

// The intro's lines that speak of the mouse and keys, as a touch player reads them; with a
// mouse the game's own words stand.
const introByTouch = new Map([
  ['Press any key to continue...', 'Tap to continue...'],
  ['  Rotate: While holding down the left mouse button...', '  Rotate: With the \u21bb Aim button on...'],
  ['    Make small circles with the mouse to rotate the putter around the ball.',
    '    Make small circles with a finger to rotate the putter around the ball.'],
  ['  Swing: While holding down the right mouse button...', '  Swing: With the \u21bb Aim button off...'],
  ['    Slowly move the mouse up and down to control the putter.',
    '    Slowly move a finger up and down on the picture to control the putter.'],
  ['  Left and Right - Rotate the camera around the ball.', '  \u25c0 and \u25b6 - Rotate the camera around the ball.'],
  ['  Up and Down - Zoom the camera in and out.', '  + and \u2212 - Zoom the camera in and out.'],
  ['KEEP THIS WINDOW OPEN!', null],
  ['Press any key to start...', 'Tap to start...'],
]);

const endingHints = {
  mouse: 'Click a button, or press Enter to play again.',
  touch: 'Tap a button to go on.',
  keys: 'Enter plays again; Tab moves to the other buttons.',
};

function introWords(text) {
  if (inputInUse !== 'touch') return text;
  return text.split('\n').filter((line) => introByTouch.get(line) !== null)
    .map((line) => introByTouch.get(line) ?? line).join('\n');
}

function showEndingHint() {
  document.getElementById('ending-hint').textContent = endingHints[inputInUse];
}

function inputChanged(input) {
  if (input === inputInUse) return;
  inputInUse = input;
  showEndingHint();
}

window.addEventListener('pointerdown', (event) => {
  inputChanged(event.pointerType === 'mouse' ? 'mouse' : 'touch');
}, { capture: true });

// --- the controls card
function showCard() {
  const [title, rows] = cards[inputInUse];
  const box = document.createElement('div');
  box.setAttribute('role', 'dialog');
  box.setAttribute('aria-label', title);
  const heading = document.createElement('h2');
  heading.textContent = title;
  const list = document.createElement('dl');
  for (const [name, text] of rows) {
    const term = document.createElement('dt');
    term.textContent = name;
    const said = document.createElement('dd');
    said.textContent = text;
    list.append(term, said);
  }
  const close = document.createElement('button');
  close.type = 'button';
  close.textContent = 'Play on';
  box.append(heading, list, close);
  cardView.replaceChildren(box);
  cardView.hidden = false;
  cardView.dataset.input = inputInUse;
}

function hideCard() {
  cardView.hidden = true;
}

cardView.id = 'card';
cardView.hidden = true;
cardView.addEventListener('pointerdown', (event) => {
  event.preventDefault();
  hideCard();
});

// --- the buttons beside the picture
function padButton(label, name, onPress) {
  const button = document.createElement('button');
  button.type = 'button';
  button.tabIndex = -1;   // never focused, so Space stays the putter's
  button.textContent = label;
  button.setAttribute('aria-label', name);
  button.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    onPress(button);
  });
  touchPad.append(button);
  return button;
}

function cameraButton(label, name, key) {
  let timer = null;
  const stop = () => {
    clearTimeout(timer);
    clearInterval(timer);
    timer = null;
  };
  const send = () => {
    if (running) callGame('pelmora_special_key', specialKeys[key], pointer.x, pointer.y);
  };
  const button = padButton(label, name, () => {
    stop();
    send();
    timer = setTimeout(() => { timer = setInterval(send, repeatEveryMs); }, repeatDelayMs);
  });
  for (const kind of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(kind, stop);
  button.dataset.key = key;
}

touchPad.id = 'pad';
cameraButton('\u25c0', 'Turn the camera left', 'ArrowLeft');
cameraButton('\u25b6', 'Turn the camera right', 'ArrowRight');
cameraButton('+', 'Zoom in', 'ArrowUp');
cameraButton('\u2212', 'Zoom out', 'ArrowDown');
cameraButton('F10', 'Camera further out', 'F10');
const aimButton = padButton('\u21bb Aim', 'Aim: a finger on the picture turns the putter', (button) => {
  aiming = !aiming;
  button.setAttribute('aria-pressed', String(aiming));
});
aimButton.id = 'aim';
aimButton.setAttribute('aria-pressed', 'false');
const muteButton = padButton('\u266a', 'Sound off (M)', () => setMuted(!muted));
muteButton.className = 'mute';
muteButton.setAttribute('aria-pressed', String(muted));
padButton('?', 'Show the controls', showCard).id = 'help';
document.getElementById('game').after(touchPad);
showEndingHint();
document.body.append(cardView);

// --- a finger on the canvas: the swing, or the rotate gesture while aiming
function fingerOf(event) {
  for (const touch of event.changedTouches) if (touch.identifier === finger) return touch;
  return null;
}

// A finger anywhere on the picture's area, the dark bands beside it included, but not on the
// texts and buttons shown over it.
const pictureArea = document.getElementById('game');
const onPicture = (event) => !event.target.closest('.over');

pictureArea.addEventListener('touchstart', (event) => {
  if (!onPicture(event)) return;
  event.preventDefault();
  inputChanged('touch');
  if (!running || finger !== null) return;
  const touch = event.changedTouches[0];
  finger = touch.identifier;
  pointer = canvasPosition(touch);
  callGame('pelmora_mouse_button', aiming ? glutLeft : glutRight, glutDown, pointer.x, pointer.y);
  canvas.dataset.finger = aiming ? 'aim' : 'swing';
}, { passive: false });

pictureArea.addEventListener('touchmove', (event) => {
  if (!onPicture(event)) return;
  event.preventDefault();
  const touch = fingerOf(event);
  if (!touch || !running) return;
  pointer = canvasPosition(touch);
  callGame('pelmora_mouse_motion', pointer.x, pointer.y);
}, { passive: false });

function fingerLifted(event) {
  if (!onPicture(event)) return;
  event.preventDefault();
  const touch = fingerOf(event);
  if (!touch) return;
  const button = canvas.dataset.finger === 'aim' ? glutLeft : glutRight;
  finger = null;
  delete canvas.dataset.finger;
  if (!running) return;
  pointer = canvasPosition(touch);
  callGame('pelmora_mouse_button', button, glutUp, pointer.x, pointer.y);
}
pictureArea.addEventListener('touchend', fingerLifted, { passive: false });
pictureArea.addEventListener('touchcancel', fingerLifted, { passive: false });
window.addEventListener('touchend', startSound, { capture: true });

// --- keys alone
window.addEventListener('keydown', (event) => {
  const playing = document.body.dataset.state === 'playing';
  if (!cardView.hidden && playing) {
    event.preventDefault();
    hideCard();
    return;
  }
  if (playing && (event.key === 'h' || event.key === 'H' || event.key === 'F1')) {
    event.preventDefault();
    showCard();
  } else if (event.key in putterKeys) {
    if (playing) event.preventDefault();
    inputChanged('keys');
    if (running && !event.repeat) callGame('pelmora_putter_key', putterKeys[event.key], 1);
  } else if (keptFromBrowser.has(event.key) && inputInUse !== 'touch') {
    inputChanged('keys');
  }
});

window.addEventListener('keyup', (event) => {
  if (!(event.key in putterKeys)) return;
  if (document.body.dataset.state === 'playing') event.preventDefault();
  if (running) callGame('pelmora_putter_key', putterKeys[event.key], 0);
});

// --- installable and offline: the site kept by a service worker after the first visit
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  });
}
