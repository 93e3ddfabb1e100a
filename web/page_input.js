// What the page takes from outside, checked before the game sees it: the address's query
// (?demo, ?replay=URL, ?still=N, ?race) and the log a replay fetches, read only up to a size.
'use strict';

// A log larger than this is refused unread: 16 MB is hours of play (a stroke's drag writes a
// few kilobytes), and the page keeps the text and its events in the game's memory at once.
const largestLogBytes = 16 * 1024 * 1024;
const mostStillFrames = 2147483647;   // the game counts frames in a 32-bit int

// Why the query cannot be played, in a sentence; empty when it can. As the desktop refuses
// --demo with --replay, a repeated option and an empty file name, so does the page. ?race
// races the game in the address's fragment (#game=...), as --ghost races a file.
function queryProblem(query, fragment) {
  for (const name of ['demo', 'replay', 'still', 'race']) {
    if (query.getAll(name).length > 1) return '?' + name + ' is given more than once.';
  }
  if (query.has('demo') && query.has('replay')) return '?demo and ?replay= cannot be used together.';
  if (query.has('replay') && query.get('replay') === '') return '?replay= needs the address of a log.';
  if (query.has('race') && query.get('race') !== '') return '?race takes no value: the game to race follows #game=.';
  if (query.has('race') && !fragment.startsWith('#game=')) return '?race needs the game to race: a link\'s #game=.';
  if (query.has('still')) {
    const still = query.get('still');
    if (!/^[0-9]{1,10}$/.test(still) || Number(still) < 1 || Number(still) > mostStillFrames) {
      return '?still= takes a whole number of frames from 1 to ' + mostStillFrames + '.';
    }
  }
  return '';
}

// The log at url, its bytes as they came: the game reads them. Rejects with an Error whose
// message says why: the server's answer, or a log larger than largestLogBytes (tooLarge set),
// found without reading past that.
async function fetchLog(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error('HTTP ' + response.status);
  const tooLarge = () => Object.assign(new Error('it is larger than 16 MB, the most the page takes'),
    { tooLarge: true });
  if (Number(response.headers.get('Content-Length')) > largestLogBytes) throw tooLarge();
  const reader = response.body.getReader();
  const chunks = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > largestLogBytes) {
      reader.cancel();
      throw tooLarge();
    }
    chunks.push(value);
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}
