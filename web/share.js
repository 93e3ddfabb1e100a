// The game kept and shared: its input log saved as a file or put in a link, a game replayed
// from a link, the replay's controls, the best game kept in the browser's storage, and a
// game raced: a link's, a saved file's or the best one, beside the player's own.
// It builds on page.js (the game's calls, start, showMessage) and the game's own log writer.
'use strict';

// A link holds the log deflated and base64url-encoded after '#game='. The longest game of
// twenty strokes measured (the fuzzer's human player: 2674 games to the stroke limit) has a
// log of 322 854 bytes and a link code of 113 556 characters; a link carries a code of up to
// 262 144 characters (logs of about 700 KB), and a longer game is offered as a download.
const linkPrefix = '#game=';
const longestLinkCode = 262144;
// A log unpacked from a link may be at most this long: thirteen times the longest game, far
// beyond any game, and a guard against a link that unpacks without end.
const largestLinkedLog = 4 * 1024 * 1024;
// The packed bytes go to the unpacking this many at a time: deflate unpacks a byte to at most
// 1032, so a piece never makes more than about 264 KB beyond what has been counted.
const packedPiece = 256;
const bestGameKey = 'pelmora-best';
const replayKeys = new Set(['p', 'P', '1', '2', '4', 'n', 'N']);

const shareNote = document.getElementById('share-note');
const shareLink = document.getElementById('share-link');
const menu = document.getElementById('menu');
const replayControls = document.getElementById('replay-controls');
const racing = query.has('race');   // this page races the game in its link beside its own
const linked = !racing && location.hash.startsWith(linkPrefix);   // this page replays a game from its link
const raceFile = document.getElementById('race-file');
const raceBest = document.getElementById('race-best');
let bestGameCode = null;   // the best game's link code, when it is kept with the best game

function gameText(name) {
  return Module.UTF8ToString(callGame(name));
}

function note(text) {
  shareNote.textContent = text;
  shareNote.hidden = !text;
}

// The page's own record of the game: every event the game took, in the desktop's log
// format (what `pelmora --record` writes), so `pelmora --replay` plays it too.
function pelmoraInputLog() {
  return gameText('pelmora_input_log');
}
window.pelmoraInputLog = pelmoraInputLog;
Module.inputLog = pelmoraInputLog;

function gameStrokes() {
  return Number(/^strokes (\d+)/.exec(gameText('pelmora_state'))[1]);
}

// How the game ended, from its own words on the console.
function gameOutcome() {
  const said = gameOutput.join('\n');
  if (said.includes('Y O U   W I N !')) return 'win';
  if (said.includes('YOU LOSE')) return 'lose';
  if (said.includes('GAME OVER')) return 'over';
  return 'unfinished';
}

function localDate() {
  const now = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' + two(now.getDate());
}

// --- "Save this game": the log downloaded as pelmora-<date>-<outcome>-<strokes>.log
function saveGame() {
  const file = new Blob([pelmoraInputLog()], { type: 'text/plain' });
  const anchor = document.createElement('a');
  anchor.href = URL.createObjectURL(file);
  anchor.download = 'pelmora-' + localDate() + '-' + gameOutcome() + '-' + gameStrokes() + '.log';
  document.body.appendChild(anchor);
  anchor.click();
  anchor.remove();
  setTimeout(() => URL.revokeObjectURL(anchor.href), 10000);
}

// --- "Copy link"
function base64url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function bytesOfBase64url(code) {
  const binary = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// A log's bytes, or the page's own record as text (UTF-8), deflated.
async function deflated(log) {
  const stream = new Blob([log]).stream().pipeThrough(new CompressionStream('deflate'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The link's code for a log; null for a game too long for a link.
async function linkCode(log) {
  const code = base64url(await deflated(log));
  return code.length > longestLinkCode ? null : code;
}

async function gameLink() {
  const code = await linkCode(pelmoraInputLog());
  return code && location.origin + location.pathname + linkPrefix + code;
}

async function copyLink() {
  const link = await gameLink();
  if (!link) {
    shareLink.hidden = true;
    note('This game is too long for a link (a link carries a log of up to ' + longestLinkCode
      + ' characters once packed); save it instead and send the file.');
    return;
  }
  shareLink.value = link;
  shareLink.hidden = false;
  try {
    await navigator.clipboard.writeText(link);
    note('The link to this game is copied: whoever opens it watches the game.');
  } catch (error) {
    note('The browser did not let the page copy the link; copy it from the field below.');
    shareLink.select();
  }
}

// --- a game replayed from its link
class BadLink extends Error {}

const linkTooLarge = 'This game link is far larger than any game; it is not played.';
const linkCutShort = 'This game link is cut short: its end is missing. Copy the whole link again.';

// Unpacks the deflated bytes, no further than largestLinkedLog, holding no more than that
// (and a piece's worth) at any time. More than that is a link far larger than any game, even
// when its bytes go wrong or stop later; bytes the unpacking refuses are a damaged link;
// bytes that end before the packed game does, a link cut short.
async function inflated(bytes) {
  const unpacking = new DecompressionStream('deflate');
  const writer = unpacking.writable.getWriter();
  const reader = unpacking.readable.getReader();
  const parts = [];
  let size = 0;
  let tooLarge = false;
  const reading = (async () => {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return;
      size += value.length;
      if (size > largestLinkedLog) {
        tooLarge = true;
        parts.length = 0;
        await reader.cancel();
        return;
      }
      parts.push(value);
    }
  })();
  reading.catch(() => {});
  const refusal = (otherwise) => new BadLink(tooLarge ? linkTooLarge : otherwise);
  try {
    // The stream takes a piece only once all that the piece before it unpacked to has been
    // read; an empty piece after the last waits likewise for all of the last one's.
    for (let at = 0; at < bytes.length && !tooLarge; at += packedPiece) {
      await writer.write(bytes.subarray(at, at + packedPiece));
    }
    if (!tooLarge) await writer.write(new Uint8Array(0));
  } catch (error) {
    throw refusal('This game link is damaged: the game in it cannot be unpacked.');
  }
  if (tooLarge) throw new BadLink(linkTooLarge);
  try {
    await writer.close();
    await reading;
  } catch (error) {
    throw refusal(linkCutShort);
  }
  if (tooLarge) throw new BadLink(linkTooLarge);
  const whole = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return whole;
}

// The log in the link, its bytes as unpacked (the game reads them), or a BadLink saying
// plainly what is wrong with the link.
async function logOfLink(fragment) {
  const code = fragment.slice(linkPrefix.length);
  if (code.length > longestLinkCode) throw new BadLink(linkTooLarge);
  if (code === '') throw new BadLink('This link holds no game: nothing follows "#game=".');
  if (!/^[A-Za-z0-9_-]+$/.test(code)) {
    throw new BadLink('This game link is damaged: it holds characters a game link never has.');
  }
  // A base64url text is never one character past a whole group of four: it was cut.
  if (code.length % 4 === 1) throw new BadLink(linkCutShort);
  return inflated(bytesOfBase64url(code));
}

// What the game's own reader finds wrong with a log (empty for a good one), as a replay says it.
function logProblem(log) {
  return withBytes(log, (bytes, length) => Module.UTF8ToString(callGame('pelmora_check_log', bytes, length)));
}

function replayLink() {
  logOfLink(location.hash).then((log) => {
    const problem = logProblem(log);
    if (problem) throw new BadLink('The game in this link cannot be replayed: ' + problem + '.');
    start(mode.replay, log);
  }).catch((error) => {
    if (!(error instanceof BadLink)) throw error;
    showMessage(error.message);
  });
}

// --- racing a game: ?race#game=... starts the player's own game (intro first) with the
// link's game beside it as the ghost, whichever way the game to race was chosen.
function goRace(code) {
  const race = location.pathname + '?race' + linkPrefix + code;
  if (location.pathname + location.search + location.hash === race) location.reload();
  else location.href = race;   // a changed fragment alone is started afresh below
}

async function raceLog(log) {
  const code = await linkCode(log);
  if (code) {
    goRace(code);
    return;
  }
  note('This game is too long to race (a race carries a log of up to ' + longestLinkCode
    + ' characters once packed, as a link does).');
}

// The game of a ?race page, set beside the game about to start; refused as its replay would be.
async function raceOfLink() {
  const log = await logOfLink(location.hash);
  const problem = withBytes(log, (bytes, length) => Module.UTF8ToString(callGame('pelmora_set_ghost', bytes, length)));
  if (problem) throw new BadLink('The game in this link cannot be raced: ' + problem + '.');
}

// "Race this game": during a replay, the recording it plays; at the ending, the game played.
function raceThisGame() {
  raceLog(document.body.dataset.state === 'ended' ? pelmoraInputLog() : replayedLog);
}

// "Race a saved game": a file the page saved (or the desktop recorded), checked before the
// race is started, as a replay's log is.
async function raceSavedGame(file) {
  const refuse = (why) => note('The file ' + file.name + ' cannot be raced: ' + why + '.');
  if (file.size > largestLogBytes) {
    refuse('it is larger than 16 MB, the most the page takes');
    return;
  }
  const log = new Uint8Array(await file.arrayBuffer());
  const problem = logProblem(log);
  if (problem) refuse(problem);
  else await raceLog(log);
}

for (const button of document.querySelectorAll('.race-game')) button.addEventListener('click', raceThisGame);
for (const button of document.querySelectorAll('.race-file')) button.addEventListener('click', () => raceFile.click());
raceFile.addEventListener('change', () => {
  const file = raceFile.files[0];
  raceFile.value = '';   // the same file chosen again is a change too
  if (file) raceSavedGame(file);
});
raceBest.addEventListener('click', () => goRace(bestGameCode));

// A game link pasted into this page's address: the page starts afresh with it.
window.addEventListener('hashchange', () => {
  if (location.hash.startsWith(linkPrefix)) location.reload();
});

// --- the replay's controls: keys P, 1, 2, 4, N and the buttons beside the game
function replayView() {
  return JSON.parse(gameText('pelmora_replay_view'));
}

function showReplayControls() {
  const view = replayView();
  replayControls.hidden = !view.showing || document.body.dataset.state !== 'playing';
  document.getElementById('replay-pause').textContent = view.paused ? 'Play (P)' : 'Pause (P)';
  for (const button of replayControls.querySelectorAll('[data-speed]')) {
    button.setAttribute('aria-pressed', String(Number(button.dataset.speed) === view.speed));
  }
}

function replayKey(key) {
  callGame('pelmora_replay_key', key.charCodeAt(0));
  showReplayControls();
}

window.addEventListener('keydown', (event) => {
  if (document.body.dataset.state !== 'playing' || !replayKeys.has(event.key) || event.target === shareLink) return;
  if (replayView().showing) replayKey(event.key);
});

for (const button of replayControls.querySelectorAll('button')) {
  button.addEventListener('click', () => {
    replayKey(button.dataset.key);
    canvas.focus();
  });
}

// --- the best game: the fewest strokes in a win of the player's own, kept in this browser
function ownGame() {
  return !linked && !query.has('demo') && !query.has('replay');
}

// The best game offered for a race, once its game is kept with it.
function offerBestRace(code) {
  bestGameCode = typeof code === 'string' && /^[A-Za-z0-9_-]+$/.test(code) ? code : null;
  raceBest.hidden = !bestGameCode;
}

// The game itself, as a link's code, kept with a new best: a game too long for a link, or
// one the storage has no room for, is kept by its strokes alone.
async function keepBestGame(best) {
  const code = await linkCode(pelmoraInputLog());
  if (!code) return;
  try {
    localStorage.setItem(bestGameKey, JSON.stringify({ ...best, game: code }));
  } catch (error) {
    return;
  }
  offerBestRace(code);
}

// A stored best game the desktop's file could hold too, checked by the game's own check.
function usableBest(best) {
  return Boolean(best) && withBytes(String(best.strokes), (strokes, strokesLength) =>
    withBytes(String(best.date), (date, dateLength) =>
      callGame('pelmora_best_game_usable', strokes, strokesLength, date, dateLength))) === 1;
}

function bestGameText() {
  let best = null;
  // A best the desktop would refuse is told, and kept until a win takes its place: unlike the
  // desktop's file, no one but the page can mend it.
  let unusable = false;
  try {
    best = JSON.parse(localStorage.getItem(bestGameKey));
    unusable = best !== null && !usableBest(best);
    if (unusable) best = null;
    if (ownGame() && gameOutcome() === 'win' && !(best && Number(best.strokes) <= gameStrokes())) {
      const before = best;
      best = { strokes: gameStrokes(), date: localDate() };
      localStorage.setItem(bestGameKey, JSON.stringify(best));
      keepBestGame(best);
      return 'A new best game: ' + best.strokes + ' strokes'
        + (before ? ' (the best was ' + before.strokes + ').' : '.');
    }
  } catch (error) {
    return 'The best game cannot be kept in this browser: ' + error.message;
  }
  if (unusable) {
    return 'The best game kept in this browser is not one (1 to 99 strokes, on a day of the calendar); '
      + 'your next win takes its place.';
  }
  if (!best) return '';
  offerBestRace(best.game);
  return 'Your best game: ' + best.strokes + ' strokes, on ' + best.date + '.';
}

// What the ending shows besides the game's words: the best game, and the way to a new game.
function shareAtEnding() {
  const best = document.getElementById('best');
  best.textContent = bestGameText();
  best.hidden = !best.textContent;
  const again = document.getElementById('again');
  if (!ownGame()) again.textContent = 'Play a new game';
  else if (racing) again.textContent = 'Race again';
  menu.hidden = true;
}

// During play: the menu under the game (with a replay, the race of its game too), and the
// replay's controls while a replay shows. A link's game that stops before its ending (saved
// during play) offers a new game once its last stroke has come to rest.
function shareWhilePlaying() {
  menu.hidden = false;
  menu.querySelector('.race-game').hidden = replayedLog === null;
  showReplayControls();
  const watching = setInterval(() => {
    if (document.body.dataset.state !== 'playing') {
      clearInterval(watching);
      return;
    }
    showReplayControls();
    if (linked && !replayView().showing) {
      clearInterval(watching);
      gameOutput.push('The game in this link stops here, before its ending.');
      document.body.dataset.finalState = 'unfinished\n' + gameText('pelmora_state');
      document.body.dataset.pauseMs = 0;
      showEnding();
    }
  }, 250);
}

for (const button of document.querySelectorAll('.save-game')) button.addEventListener('click', saveGame);
for (const button of document.querySelectorAll('.copy-link')) button.addEventListener('click', copyLink);
