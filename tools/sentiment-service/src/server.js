'use strict';
// The service side of the sentiment link: a secure WebSocket server speaking four messages,
// each one compact JSON text {"message": kind, "data": body}:
//   client -> service  "handshake" {device, app, stream}    "stream" "<JPEG in Base64>"
//   service -> client  "handshake" {"result": "success"}    "processed" {sentiment, isFaceInView}
// Anything else a client sends gets an "error" answer ({"reason": text}) and the link stays
// up; a message over the size limit closes the link (1009). Which frame is scored when is the
// FrameScheduler's business: one at a time per client, newest first, fair across clients.
// Whatever a client sends appears in the log and in answers only as a short escaped quote.

const https = require('https');
const { WebSocketServer } = require('ws');
const { FrameScheduler } = require('./frameScheduler');
const { printable } = require('./printable');

const MAX_MESSAGE_BYTES = 1024 * 1024;
const BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;
// A client that keeps sending bad messages gets an answer to each, but only its first few
// refusals are logged; the rest are counted in its closing line.
const MAX_LOGGED_REFUSALS = 10;

function send(socket, message, data) {
  if (socket.readyState === socket.OPEN) socket.send(JSON.stringify({ message, data }));
}

function isObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

/**
 * Starts the service. options: { key, cert (PEM text), host, port (0: any free one), score:
 * async (jpegBytes) => { isFaceInView, sentiment }, concurrency (frames score() may take at
 * once; 1 unless given), maxWaiting (frames waiting in all), now (the scheduler's clock in
 * milliseconds; tests set it), log }. Resolves to { port, close() }.
 */
function startServer(options) {
  const log = options.log || ((line) => console.log(line));
  const score = options.score;
  const scheduler = new FrameScheduler({ concurrency: options.concurrency, maxWaiting: options.maxWaiting, now: options.now });
  const server = https.createServer({ key: options.key, cert: options.cert, minVersion: 'TLSv1.2' });
  const wss = new WebSocketServer({ server, maxPayload: MAX_MESSAGE_BYTES, perMessageDeflate: false });
  let clients = 0;

  wss.on('connection', (socket, request) => {
    const id = ++clients;
    const who = `client ${id} (${request.socket.remoteAddress})`;
    const state = { shookHands: false, refusals: 0, place: scheduler.addClient() };
    log(`${who} connected`);

    const refuse = (reason) => {
      state.refusals += 1;
      if (state.refusals <= MAX_LOGGED_REFUSALS) log(`${who} refused: ${reason}`);
      if (state.refusals === MAX_LOGGED_REFUSALS) log(`${who} further refusals are counted, not logged`);
      send(socket, 'error', { reason });
    };

    socket.on('message', (raw, isBinary) => {
      if (isBinary) return refuse('binary messages are not understood; send JSON text');
      let parsed;
      try {
        parsed = JSON.parse(raw.toString('utf8'));
      } catch {
        return refuse('the message is not JSON');
      }
      if (!isObject(parsed) || typeof parsed.message !== 'string') {
        return refuse('the message must be an object with a "message" text');
      }
      if (parsed.message === 'handshake') {
        if (!isObject(parsed.data)) return refuse('a handshake carries an object as "data"');
        state.shookHands = true;
        const stream = isObject(parsed.data.stream) ? parsed.data.stream : {};
        scheduler.setRate(state.place, stream.fps);
        log(`${who} handshake: ${printable(stream.width)}x${printable(stream.height)} at ${printable(stream.fps)} fps`);
        return send(socket, 'handshake', { result: 'success' });
      }
      if (parsed.message === 'stream') {
        if (!state.shookHands) return refuse('a stream message came before the handshake');
        const text = parsed.data;
        if (typeof text !== 'string' || text.length === 0 || text.length % 4 !== 0 || !BASE64.test(text)) {
          return refuse('a stream message carries a JPEG image as Base64 text');
        }
        // Decoded only if it is scored: most frames of a flooding client are replaced unread.
        return scheduler.submit(state.place, () => score(Buffer.from(text, 'base64')), (error, result) => {
          if (error) return refuse(String(error.message || error));
          return send(socket, 'processed', {
            sentiment: result.isFaceInView ? result.sentiment : 0,
            isFaceInView: result.isFaceInView,
          });
        });
      }
      return refuse(`unknown message ${printable(parsed.message)}`);
    });

    socket.on('close', (code) => {
      scheduler.remove(state.place);
      const notes = [];
      if (state.place.dropped) notes.push(`${state.place.dropped} frames dropped while busy`);
      if (state.refusals > MAX_LOGGED_REFUSALS) notes.push(`${state.refusals} messages refused`);
      log(`${who} closed (${code})${notes.length ? `, ${notes.join(', ')}` : ''}`);
    });
    socket.on('error', (e) => log(`${who} error: ${printable(e.message, 200)}`));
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
