'use strict';
// One scoring thread: loads the models, then scores the frames its pool sends, one at a time.
// Anything that goes wrong in here ends at most this thread; the pool answers the frame's
// client with an error and starts a fresh thread with a fresh backend.

const { parentPort } = require('worker_threads');
const scorer = require('./scorer');
const { FrameError } = require('./frameError');

scorer.init().then(() => parentPort.postMessage({ ready: true }));

parentPort.on('message', async ({ id, bytes }) => {
  try {
    const result = await scorer.scoreJpeg(Buffer.from(bytes.buffer, bytes.byteOffset, bytes.byteLength));
    parentPort.postMessage({ id, result });
  } catch (e) {
    // A frame the client got wrong leaves the backend as it was; anything else may have left it
    // half way through an operation, so the pool retires this thread.
    parentPort.postMessage({ id, error: String(e && e.message ? e.message : e), byClient: e instanceof FrameError });
  }
});
