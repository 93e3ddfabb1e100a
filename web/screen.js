// The picture on any screen: the canvas fills the room the buttons leave it, in the game's 4:3
// or, on an upright screen, up to 3:5, drawn at the screen's own pixel density; and the page
// itself never zooms or scrolls, whatever the fingers do.
'use strict';

const widestView = 4 / 3;         // width over height: the game's own window
const tallestView = 3 / 5;        // an upright phone's picture, the course seen above and below
const mostPixelRatio = 3;         // canvas pixels per CSS pixel, each way
const mostCanvasPixels = 4194304; // 2048 × 2048: the frame's work grows with its pixels

const pictureRoom = document.getElementById('game');

// How many canvas pixels each way a CSS pixel of a width × height picture gets.
function pixelRatioFor(width, height) {
  return Math.min(window.devicePixelRatio || 1, mostPixelRatio, Math.sqrt(mostCanvasPixels / (width * height)));
}

function fitCanvas() {
  const roomWidth = pictureRoom.clientWidth;
  const roomHeight = pictureRoom.clientHeight;
  if (roomWidth === 0 || roomHeight === 0) return;
  let width;
  let height;
  if (roomHeight > roomWidth) {
    width = roomWidth;
    height = Math.min(roomHeight, Math.floor(roomWidth / tallestView));
  } else {
    width = Math.min(roomWidth, Math.floor(roomHeight * widestView));
    height = width / widestView;
  }
  canvas.style.width = width + 'px';
  canvas.style.height = height + 'px';
  gameView.height = Math.round(gameView.width * height / width);
  const ratio = pixelRatioFor(width, height);
  const pixelsWide = Math.round(width * ratio);
  const pixelsHigh = Math.round(height * ratio);
  if (canvas.width === pixelsWide && canvas.height === pixelsHigh) return;
  canvas.width = pixelsWide;    // a new size clears the canvas: the next frame draws it again
  canvas.height = pixelsHigh;
  if (Module._pelmora_resize) callGame('pelmora_resize', pixelsWide, pixelsHigh);
}

new ResizeObserver(fitCanvas).observe(pictureRoom);
window.addEventListener('resize', fitCanvas);   // a new pixel density, with or without a new size
fitCanvas();

// touch-action keeps pinches, double taps and drags from the page in the CSS; a browser that
// zooms regardless (a second finger, Safari's gestures, a quick second tap) is refused here.
// A person who turns on the browser's own zoom for reading still plays: every position is
// read against the canvas where it is shown.
document.addEventListener('touchmove', (event) => {
  if (event.touches.length > 1) event.preventDefault();
}, { passive: false });
for (const kind of ['gesturestart', 'gesturechange', 'gestureend']) {
  document.addEventListener(kind, (event) => event.preventDefault());
}
document.addEventListener('dblclick', (event) => event.preventDefault());
const doubleTapMs = 350;
let lastTapMs = -Infinity;
document.addEventListener('touchend', (event) => {
  const button = event.target.closest('button, input');
  if (!button && event.timeStamp - lastTapMs < doubleTapMs) event.preventDefault();
  lastTapMs = event.timeStamp;
}, { passive: false });
