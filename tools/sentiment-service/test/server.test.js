'use strict';
// The protocol over real loopback TLS. A stand-in scorer keeps these fast and lets the tests
// hold a frame "in scoring" for as long as they need; the last test scores a real face.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const WebSocket = require('ws');
const { startServer } = require('../src/server');
const scorer = require('../src/scorer');
const { SAMPLES, gameFrame, makeCertificates } = require('./helpers');

const certs = makeCertificates();
const HANDSHAKE = JSON.stringify({
  message: 'handshake',
  data: {
    device: { id: 'a', name: 'b', type: 'c', version: 'd' },
    app: { version: '0.1.0' },
    stream: { height: 299, width: 299, fps: 1, colorDepth: 256 },
  },
});

async function withService(score, body) {
  const service = await startServer({ key: certs.key, cert: certs.cert, port: 0, score, log: () => {} });
  try {
    await body(service);
  } finally {
    await service.close();
  }
}

/** A client that trusts the test CA and collects what the service says. */
function connect(port) {
  const socket = new WebSocket(`wss://127.0.0.1:${port}/`, { ca: certs.ca });
  const inbox = [];
  const waiting = [];
  socket.on('message', (data) => {
    const text = data.toString();
    const waiter = waiting.shift();
    if (waiter) waiter(text);
    else inbox.push(text);
  });
  const closed = new Promise((resolve) => socket.on('close', (code) => resolve(code)));
  return {
    socket,
    closed,
    opened: new Promise((resolve, reject) => { socket.once('open', resolve); socket.once('error', reject); }),
    next(timeoutMs = 5000) {
      if (inbox.length) return Promise.resolve(inbox.shift());
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error('no answer')), timeoutMs);
        waiting.push((text) => { clearTimeout(timer); resolve(text); });
      });
    },
  };
}

const streamOf = (bytes) => JSON.stringify({ message: 'stream', data: Buffer.from(bytes).toString('base64') });
const JPEG_LIKE = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 1, 2, 3]);

test('answers the handshake and each frame with the exact texts', async () => {
  await withService(async () => ({ isFaceInView: true, sentiment: 200 }), async ({ port }) => {
    const client = connect(port);
    await client.opened;
    client.socket.send(HANDSHAKE);
    assert.equal(await client.next(), '{"message":"handshake","data":{"result":"success"}}');
    client.socket.send(streamOf(JPEG_LIKE));
    assert.equal(await client.next(), '{"message":"processed","data":{"sentiment":200,"isFaceInView":true}}');
    client.socket.close();
  });
  await withService(async () => ({ isFaceInView: false, sentiment: -1 }), async ({ port }) => {
    const client = connect(port);
    await client.opened;
    client.socket.send(HANDSHAKE);
    await client.next();
    client.socket.send(streamOf(JPEG_LIKE));
    assert.equal(await client.next(), '{"message":"processed","data":{"sentiment":0,"isFaceInView":false}}',
      'no face: the score stays inside 0..255');
    client.socket.close();
  });
});

test('survives anything a client sends, with an error answer, and keeps the link', async () => {
  const failing = async () => { throw new scorer.FrameError('the frame is not a JPEG image'); };
  await withService(failing, async ({ port }) => {
    const client = connect(port);
    await client.opened;
    const cases = [
      ['{"message":"stream","data":"AAAA"}', 'before the handshake'],
      ['not json at all', 'not JSON'],
      ['[1,2,3]', 'must be an object'],
      ['{"data":{}}', 'must be an object'],
      ['{"message":"handshake","data":"yes"}', 'carries an object'],
      ['{"message":"hello","data":{}}', 'unknown message "hello"'],
      [Buffer.from([1, 2, 3]), 'binary messages'],
      [HANDSHAKE, null],
      ['{"message":"stream","data":42}', 'Base64 text'],
      ['{"message":"stream","data":"not base64!"}', 'Base64 text'],
      [streamOf(Buffer.from('plain text')), 'not a JPEG image'],
    ];
    for (const [sent, reason] of cases) {
      client.socket.send(sent, { binary: Buffer.isBuffer(sent) });
      const answer = JSON.parse(await client.next());
      if (reason === null) {
        assert.deepEqual(answer, { message: 'handshake', data: { result: 'success' } });
      } else {
        assert.equal(answer.message, 'error', String(sent));
        assert.ok(answer.data.reason.includes(reason), `${sent}: ${answer.data.reason}`);
      }
    }
    assert.equal(client.socket.readyState, WebSocket.OPEN);
    client.socket.close();
  });
});

test('closes the link on a message over 1 MiB and keeps serving others', async () => {
  await withService(async () => ({ isFaceInView: true, sentiment: 1 }), async ({ port }) => {
    const big = connect(port);
    await big.opened;
    big.socket.send(JSON.stringify({ message: 'stream', data: 'A'.repeat(2 * 1024 * 1024) }));
    assert.equal(await big.closed, 1009);
    const other = connect(port);
    await other.opened;
    other.socket.send(HANDSHAKE);
    assert.equal(JSON.parse(await other.next()).data.result, 'success');
    other.socket.close();
  });
});

test('scores one frame at a time per client and drops the ones that arrive meanwhile', async () => {
  let release;
  let calls = 0;
  const slow = () => { calls += 1; return new Promise((resolve) => { release = resolve; }); };
  await withService(slow, async ({ port }) => {
    const client = connect(port);
    await client.opened;
    client.socket.send(HANDSHAKE);
    await client.next();
    for (let i = 0; i < 3; i += 1) client.socket.send(streamOf(JPEG_LIKE));
    // A handshake answer after the frames shows the service read them all.
    client.socket.send(HANDSHAKE);
    await client.next();
    assert.equal(calls, 1, 'the second and third frame were dropped');
    release({ isFaceInView: true, sentiment: 7 });
    assert.equal(JSON.parse(await client.next()).data.sentiment, 7);
    client.socket.send(streamOf(JPEG_LIKE));
    client.socket.send(HANDSHAKE);
    await client.next();
    release({ isFaceInView: true, sentiment: 8 });
    assert.equal(JSON.parse(await client.next()).data.sentiment, 8, 'free again once the answer went out');
    assert.equal(calls, 2);
    client.socket.close();
  });
});

test('scores a real face end to end', async () => {
  await scorer.init();
  await withService(scorer.scoreJpeg, async ({ port }) => {
    const client = connect(port);
    await client.opened;
    client.socket.send(HANDSHAKE);
    await client.next();
    client.socket.send(streamOf(gameFrame(path.join(SAMPLES, 'sample3.jpg'), [866, 80, 600, 600])));
    const answer = JSON.parse(await client.next(30000));
    assert.equal(answer.message, 'processed');
    assert.equal(answer.data.isFaceInView, true);
    assert.ok(answer.data.sentiment >= 200, `happy: ${answer.data.sentiment}`);
    client.socket.close();
  });
});

test('is not trusted by a client without its CA', async () => {
  await withService(async () => ({ isFaceInView: false, sentiment: 0 }), async ({ port }) => {
    const socket = new WebSocket(`wss://127.0.0.1:${port}/`);
    const error = await new Promise((resolve) => socket.once('error', resolve));
    assert.match(error.code || error.message, /SELF_SIGNED|UNABLE_TO_VERIFY|unable to (get|verify)/i);
  });
});
