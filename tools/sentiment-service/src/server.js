'use strict';
// The service side of the sentiment link: a secure WebSocket server speaking four messages,
// each one compact JSON text {"message": kind, "data": body}:
//   client -> service  "handshake" {device, app, stream}    "stream" "<JPEG in Base64>"
//   service -> client  "handshake" {"result": "success"}    "processed" {sentiment, isFaceInView}
// Anything else a client sends gets an "error" answer ({"reason": text}) and the link stays
// up; a message over the size limit closes the link (1009). Each client has at most one frame
// being scored; frames that arrive meanwhile are dropped.

const https = require('https');
const { WebSocketServer } = require('ws');

const MAX_MESSAGE_BYTES = 1024 * 1024;
const BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;

function send(socket, message, data) {
  if (socket.readyState === socket.OPEN) socket.send(JSON.stringify({ message, data }));
}

function refuse(socket, reason, log) {
  log(`refused: ${reason}`);
  send(socket, 'error', { reason });
}

function isObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

/**
 * Starts the service. options: { key, cert (PEM text), host, port (0: any free one), score:
 * async (jpegBytes) => { isFaceInView, sentiment }, log }. Resolves to { port, close() }.
 */
function startServer(options) {
  const log = options.log || ((line) => console.log(line));
  const score = options.score;
  const server = https.createServer({ key: options.key, cert: options.cert, minVersion: 'TLSv1.2' });
  const wss = new WebSocketServer({ server, maxPayload: MAX_MESSAGE_BYTES, perMessageDeflate: false });
  let clients = 0;

  wss.on('connection', (socket, request) => {
    const id = ++clients;
    const who = `client ${id} (${request.socket.remoteAddress})`;
    const state = { shookHands: false, scoring: false, dropped: 0 };
    log(`${who} connected`);

    socket.on('message', (raw, isBinary) => {
      if (isBinary) return refuse(socket, 'binary messages are not understood; send JSON text', log);
      let parsed;
      try {
        parsed = JSON.parse(raw.toString('utf8'));
      } catch {
        return refuse(socket, 'the message is not JSON', log);
      }
      if (!isObject(parsed) || typeof parsed.message !== 'string') {
        return refuse(socket, 'the message must be an object with a "message" text', log);
      }
      if (parsed.message === 'handshake') {
        if (!isObject(parsed.data)) return refuse(socket, 'a handshake carries an object as "data"', log);
        state.shookHands = true;
        const stream = isObject(parsed.data.stream) ? parsed.data.stream : {};
        log(`${who} handshake: ${stream.width}x${stream.height} at ${stream.fps} fps`);
        return send(socket, 'handshake', { result: 'success' });
      }
      if (parsed.message === 'stream') {
        if (!state.shookHands) return refuse(socket, 'a stream message came before the handshake', log);
        if (typeof parsed.data !== 'string' || parsed.data.length === 0 || parsed.data.length % 4 !== 0 ||
            !BASE64.test(parsed.data)) {
          return refuse(socket, 'a stream message carries a JPEG image as Base64 text', log);
        }
        if (state.scoring) {
          state.dropped += 1;
          return undefined;
        }
        state.scoring = true;
        const bytes = Buffer.from(parsed.data, 'base64');
        return Promise.resolve()
          .then(() => score(bytes))
          .then((result) => send(socket, 'processed', {
            sentiment: result.isFaceInView ? result.sentiment : 0,
            isFaceInView: result.isFaceInView,
          }))
          .catch((e) => refuse(socket, e.message || String(e), log))
          .finally(() => { state.scoring = false; });
      }
      return refuse(socket, `unknown message "${parsed.message}"`, log);
    });

    socket.on('close', (code) => {
      log(`${who} closed (${code})${state.dropped ? `, ${state.dropped} frames dropped while busy` : ''}`);
    });
    socket.on('error', (e) => log(`${who} error: ${e.message}`));
  });
  wss.on('error', (e) => log(`server error: ${e.message}`));
  server.on('tlsClientError', (e) => log(`TLS error: ${e.message}`));

  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port || 0, options.host || '127.0.0.1', () => {
      server.off('error', reject);
      resolve({
        port: server.address().port,
        close: () => new Promise((done) => {
          for (const socket of wss.clients) socket.close(1001, 'service stopping');
          wss.close();
          server.close(() => done());
          // Sockets that do not answer the close are cut after a moment.
          setTimeout(() => { for (const socket of wss.clients) socket.terminate(); }, 1000).unref();
        }),
      });
    });
  });
}

module.exports = { startServer, MAX_MESSAGE_BYTES };
