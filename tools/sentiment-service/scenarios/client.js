'use strict';
// A client that speaks to the service as the game does: one handshake, then "stream" frames;
// it notes when each answer arrives.

const WebSocket = require('ws');

const HANDSHAKE = JSON.stringify({
  message: 'handshake',
  data: {
    device: { id: 'scenario', name: 'scenario', type: 'node', version: process.version },
    app: { version: '0.1.0' },
    stream: { height: 299, width: 299, fps: 1, colorDepth: 256 },
  },
});

/**
 * Connects to `url` trusting `ca` and shakes hands. Resolves to { send(text), onAnswer(fn),
 * close() }; fn(answer, atMs) gets each parsed answer after the handshake's.
 */
function gameClient(url, ca) {
  return new Promise((resolve, reject) => {
    const socket = new WebSocket(url, { ca, perMessageDeflate: false });
    let listener = () => {};
    let shookHands = false;
    socket.once('error', reject);
    socket.on('open', () => socket.send(HANDSHAKE));
    socket.on('message', (data) => {
      const answer = JSON.parse(data.toString());
      if (!shookHands && answer.message === 'handshake') {
        shookHands = true;
        socket.on('error', () => {});
        resolve({
          send: (text) => { if (socket.readyState === WebSocket.OPEN) socket.send(text); },
          onAnswer: (fn) => { listener = fn; },
          bufferedAmount: () => socket.bufferedAmount,
          close: () => new Promise((done) => {
            if (socket.readyState === WebSocket.CLOSED) return done();
            socket.once('close', done);
            socket.close();
            setTimeout(() => { socket.terminate(); }, 2000).unref();
            return undefined;
          }),
        });
        return;
      }
      listener(answer, performance.now());
    });
  });
}

/** The "stream" message for JPEG bytes. */
const streamMessage = (bytes) => JSON.stringify({ message: 'stream', data: Buffer.from(bytes).toString('base64') });

module.exports = { gameClient, streamMessage, HANDSHAKE };
